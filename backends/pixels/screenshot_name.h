#pragma once
// Where a screenshot goes: tuvonel-YYYYMMDD-HHMMSS.png in a folder, with -2,
// -3, ... added when a shot of the same second is already there.
#include <ctime>
#include <filesystem>
#include <string>

namespace tuvonel::pixels {

std::string screenshotName(const std::tm& localTime);
std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace tuvonel::pixels
