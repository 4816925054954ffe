# Per-target include folders: a target of the program sees its own folder and
# the public headers of the layers below it (and what those include), nothing
# else, so an include that runs up a layer or into another layer's internals
# does not compile. Each
# view is a folder of symbolic links into the source tree, made at configure
# time; tests/layering checks the same rule by reading the sources.

# tuvonel_include_view(<target> <PRIVATE|INTERFACE> [OWN <folder>] [SEES <header>...])
function(tuvonel_include_view target scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "OWN" "SEES")
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  if(arg_OWN)
    get_filename_component(parent ${view}/${arg_OWN} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${arg_OWN} ${view}/${arg_OWN} SYMBOLIC)
  endif()
  # A public header's own includes come along, or it would not compile
  # where it is seen; the rule itself is only on what a target includes.
  set(pending ${arg_SEES})
  set(linked)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST linked OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
      continue()
    endif()
    if(arg_OWN AND header MATCHES "^${arg_OWN}/")
      continue()  # in the target's own folder, seen already
    endif()
    list(APPEND linked ${header})
    get_filename_component(dir ${view}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${view}/${header} SYMBOLIC)
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  # Configured again when a header seen changes its includes.
  list(TRANSFORM linked PREPEND ${PROJECT_SOURCE_DIR}/)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${linked})
  target_include_directories(${target} ${scope} ${view})
endfunction()

# The public headers of each layer of the program, from the bottom up.
set(TUVONEL_CONSOLE_API console/console.h console/machine/glyph_geometry.h)
set(TUVONEL_SHARED_API shared/error_stop.h shared/program_state.h)
set(TUVONEL_VIEWER_API viewer/view_file.h)
set(TUVONEL_FONT_API font/load_font.h)
set(TUVONEL_MENUS_API menus/main_menu.h menus/menu_files.h)
