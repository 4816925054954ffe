#pragma once
// The files the menus open, spelt exactly as they pass them (the file system
// matches them without regard to case), each with the label that stands for
// it in its menu.
#include <span>
#include <string_view>

namespace tuvonel {

struct FileItem {
  std::string_view label;     // what the highlight shows
  std::string_view fileName;  // what is opened, exactly so
};

inline constexpr std::string_view kReadmeFile = "readme.txt";

inline constexpr FileItem kAsmFiles[] = {
    {"ASMTUT.TXT", "ASMTUT.TXT"}, {"ASM.TXT", "ASM.TXT"},         {"BIOS.TXT", "BIOS.TXT"},
    {"HEX.TXT", "HEX.TXT"},       {"HEX-BIN.TXT", "HEX-BIN.TXT"}, {"BITS.TXT", "BITS.TXT"},
    {"MEM.TXT ", "MEM.TXT"},      {"POKE.TXT", "POKE.TXT"},       {"DEBUG.TXT", "debug.txt"},
};

inline constexpr FileItem kGraphicsFiles[] = {
    {"FLICKER.TXT", "FLICKER.TXT"},  {"GETPUT13.TXT", "GETPUT13.TXT"}, {"OPTIMIZ5.TXT", "OPTIMI~1.TXT"},
    {"SCROLL.TXT", "SCROLL.TXT"},    {"STUFF2.TXT", "STUFF2.TXT"},     {"3D.TXT", "3D.TXT"},
    {"CLIPING.TXT ", "CLIPING.TXT"}, {"SCROLL2.TXT", "SCROLL2.TXT"},   {"COLOR2.TXT", "COLORS.txt"},
};

inline constexpr FileItem kKeysMouseFiles[] = {
    {"ARROWS.TXT", "ARROWS.TXT"},
    {"KEYS.TXT", "KEYS.TXT"},
    {"MOUSE.TXT", "MOUSE.TXT"},
};

// The examples menu shows each program under its own name; the label of
// 3SIMULAT.BAS carries a trailing space, coloured with it.
inline constexpr FileItem kExampleFiles[] = {
    {"BITS.BAS", "BITS.BAS"},          {"ANIMATE.BAS", "ANIMATE.BAS"}, {"MODEX.BAS", "MODEX.BAS"},
    {"REDEF.BAS", "REDEF.BAS"},        {"FONT.BAS", "FONT.BAS"},       {"SUBTUTOR.BAS", "SUBTUTOR.BAS"},
    {"3SIMULAT.BAS ", "3SIMULAT.BAS"}, {"KEYS.BAS", "KEYS.BAS"},       {"WAV.BAS", "WAV.BAS"},
    {"BIOS.BAS", "BIOS.BAS"},          {"REBOOT.BAS", "REBOOT.BAS"},   {"STARS.BAS", "STARS.BAS"},
    {"FIRE.BAS", "FIRE.BAS"},
};

// Where the menus put their highlights, and what the main menu's items are,
// numbered from 1 as its highlight counts them; the tutorial's themes menu
// lists the topic menus in the order of kTopicMenus. The host reads a shown
// menu by these to walk it as a user would.
inline constexpr int kMainMenuItemCount = 4;
inline constexpr int kMainMenuReadmeItem = 1;
inline constexpr int kMainMenuColoursItem = 2;
inline constexpr int kMainMenuFontItem = 3;
inline constexpr int kMainMenuTutorialItem = 4;
inline constexpr int kMainMenuItemRows[kMainMenuItemCount] = {8, 11, 12, 14};
inline constexpr int kMainMenuHighlightColumn = 20;
inline constexpr int kThemesMenuItemRows[] = {9, 12, 14, 16};
inline constexpr int kThemesMenuHighlightColumn = 22;
inline constexpr int kTopicMenuFirstItemRow = 10;
inline constexpr int kTopicMenuHighlightColumn = 25;

struct TopicMenuFiles {
  std::string_view title;  // as the menu's frame shows it, without the "-= =-"
  std::span<const FileItem> files;
};

inline constexpr TopicMenuFiles kTopicMenus[] = {
    {"ASM,Interrupts,Pokes", kAsmFiles},
    {"Graphics", kGraphicsFiles},
    {"Keys & Mouse", kKeysMouseFiles},
    {"Examples & Miscelaneous", kExampleFiles},
};

inline constexpr FileItem kFontFiles[] = {
    {"KIDS-2", "KIDS-2.FNT"},   {"BLOCK", "BLOCK.FNT"},       {"ROMAN-1", "ROMAN-1.FNT"}, {"ANTIQUE", "ANTIQUE.FNT"},
    {"COURIOR", "COURIOR.fnt"}, {"COMPUTER", "COMPUTER.fnt"}, {"ASCII", "ASCII.fnt"},
};

}  // namespace tuvonel
