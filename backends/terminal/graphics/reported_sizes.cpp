/*
 * Holds the sizes a terminal reported against fixed bounds and words the complaint about the first
 * one outside them.
 */
#include "backends/terminal/graphics/reported_sizes.h"

namespace tuvonel::terminal::graphics {
namespace {

std::string pixels(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

bool plausibleCell(PixelSize cell) {
  // Bounds are inclusive and each side must fit by itself: 4x6 and 64x128 pass, 20x129 does not.
  return cell.width >= kSmallestCell.width && cell.height >= kSmallestCell.height && cell.width <= kLargestCell.width &&
         cell.height <= kLargestCell.height;
}

bool plausibleTextArea(PixelSize area) {
  // No minimum beyond one pixel, unlike a cell.
  return area.width > 0 && area.height > 0 && area.width <= kLargestTextArea.width &&
         area.height <= kLargestTextArea.height;
}

std::string implausibleSizes(const ProbeReplies& replies) {
  // Tested before it is dereferenced, as a reply may be absent; with both sizes implausible, only
  // the cell is named.
  if (replies.cell && !plausibleCell(*replies.cell))
    return "the terminal reports cells of " + pixels(*replies.cell) + " pixels (believed from " +
           pixels(kSmallestCell) + " to " + pixels(kLargestCell) + ")";
  if (replies.textArea && !plausibleTextArea(*replies.textArea))
    return "the terminal reports a text area of " + pixels(*replies.textArea) + " pixels (believed up to " +
           pixels(kLargestTextArea) + ")";
  return {};
}

}  // namespace tuvonel::terminal::graphics
