# Debian's hardening flags on every native binary: fortified libc calls,
# stack protector, read-only relocations bound at start, position-independent
# executables. The sanitizer and fuzz trees keep their own runtime's rules,
# and the static build cannot be position-independent.
if(TUVONEL_SANITIZE OR TUVONEL_FUZZ OR CMAKE_SYSTEM_NAME STREQUAL "WASI")
  return()
endif()
# Fortifying needs the optimiser: an unoptimised build would only warn.
set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options(-fstack-protector-strong $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro,-z,now)
if(NOT TUVONEL_STATIC)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
