#pragma once
// The journeys the screenshots show: each a list of key steps typed at the
// program's successive waits for a key, the picture taken at the wait after
// the last step (or at a frame drawn on the way, for the font loading box).
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_host.h"
#include "backends/pixels/screen_state.h"

namespace tuvonel::screenshots {

struct Journey {
  std::string name;  // the PNG's name without .png
  std::vector<std::vector<std::string>> steps;
  // Picks the picture from the frames presented on the way, instead of the
  // screen at the last wait.
  std::function<const HeadlessHost::Frame*(const std::vector<HeadlessHost::Frame>&)> pickFrame;
};

std::vector<Journey> screenshotJourneys();

// Runs `journey` on a fresh machine in the current folder, with the start
// screen of `edition`; false with a reason when it did not get to its picture.
bool takeScreen(const Journey& journey, pixels::ScreenState& into, std::string& error,
                Edition edition = Edition::terminal);

}  // namespace tuvonel::screenshots
