/*
 * Holds the fixed tables of labels and file names behind five menu lists and hands each out as a
 * span. The tables have static storage, so the spans and the views inside them stay valid for the
 * whole run.
 */
#include "menus/library_files.h"

namespace tuvonel {
namespace {

// A label is not always a usable name: the one for MEM.TXT has a trailing space that its file name
// lacks.
constexpr LibraryFile kAsmFiles[] = {
    {"ASMTUT.TXT", "ASMTUT.TXT"}, {"ASM.TXT", "ASM.TXT"},   {"BIOS.TXT", "BIOS.TXT"},
    {"HEX.TXT", "HEX.TXT"},       {"HEX-BIN.TXT", "HEX-BIN.TXT"}, {"BITS.TXT", "BITS.TXT"},
    {"MEM.TXT ", "MEM.TXT"},      {"POKE.TXT", "POKE.TXT"}, {"DEBUG.TXT", "debug.txt"},
};

// OPTIMIZ5.TXT opens OPTIMI~1.TXT and COLOR2.TXT opens COLORS.txt, so a name can't be derived from
// its label.
constexpr LibraryFile kGraphicsFiles[] = {
    {"FLICKER.TXT", "FLICKER.TXT"}, {"GETPUT13.TXT", "GETPUT13.TXT"}, {"OPTIMIZ5.TXT", "OPTIMI~1.TXT"},
    {"SCROLL.TXT", "SCROLL.TXT"},   {"STUFF2.TXT", "STUFF2.TXT"},     {"3D.TXT", "3D.TXT"},
    {"CLIPING.TXT ", "CLIPING.TXT"}, {"SCROLL2.TXT", "SCROLL2.TXT"},  {"COLOR2.TXT", "COLORS.txt"},
};

constexpr LibraryFile kKeysMouseFiles[] = {
    {"ARROWS.TXT", "ARROWS.TXT"}, {"KEYS.TXT", "KEYS.TXT"}, {"MOUSE.TXT", "MOUSE.TXT"},
};

// The label of 3SIMULAT.BAS carries a trailing space, coloured with it.
constexpr LibraryFile kExampleFiles[] = {
    {"BITS.BAS", "BITS.BAS"},         {"ANIMATE.BAS", "ANIMATE.BAS"},   {"MODEX.BAS", "MODEX.BAS"},
    {"REDEF.BAS", "REDEF.BAS"},       {"FONT.BAS", "FONT.BAS"},         {"SUBTUTOR.BAS", "SUBTUTOR.BAS"},
    {"3SIMULAT.BAS ", "3SIMULAT.BAS"}, {"KEYS.BAS", "KEYS.BAS"},        {"WAV.BAS", "WAV.BAS"},
    {"BIOS.BAS", "BIOS.BAS"},         {"REBOOT.BAS", "REBOOT.BAS"},     {"STARS.BAS", "STARS.BAS"},
    {"FIRE.BAS", "FIRE.BAS"},
};

// Labels here leave out the extension, which fileName keeps.
constexpr LibraryFile kFontFiles[] = {
    {"KIDS-2", "KIDS-2.FNT"},   {"BLOCK", "BLOCK.FNT"},       {"ROMAN-1", "ROMAN-1.FNT"}, {"ANTIQUE", "ANTIQUE.FNT"},
    {"COURIOR", "COURIOR.fnt"}, {"COMPUTER", "COMPUTER.fnt"}, {"ASCII", "ASCII.fnt"},
};

}  // namespace

// Each span takes its length from its array, so a new entry needs no count changed here.
std::span<const LibraryFile> asmMenuFiles() { return kAsmFiles; }
std::span<const LibraryFile> graphicsMenuFiles() { return kGraphicsFiles; }
std::span<const LibraryFile> keysMouseMenuFiles() { return kKeysMouseFiles; }
std::span<const LibraryFile> examplesMenuFiles() { return kExampleFiles; }
std::span<const LibraryFile> fontMenuFiles() { return kFontFiles; }

}  // namespace tuvonel
