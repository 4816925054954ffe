#pragma once
// A picture of the same lines of text in each character set, one block per
// set under its title, drawn as the screen shows text: 9-dot cells whose
// ninth column is blank between letters.
#include <string>
#include <vector>

#include "tools/fontconv/contact_sheet.h"
#include "tools/fontconv/rgb_image.h"

namespace tuvonel::fontconv {

// `lines` in code page 437 bytes; titles are drawn in `labelFont`.
RgbImage renderTextSamples(const std::vector<SheetEntry>& entries, const CharSet& labelFont,
                           const std::vector<std::string>& lines, int scale);

}  // namespace tuvonel::fontconv
