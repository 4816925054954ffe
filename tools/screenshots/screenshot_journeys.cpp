#include "tools/screenshots/screenshot_journeys.h"

#include <memory>

#include "console/console.h"
#include "console/machine/machine.h"

namespace tuvonel::screenshots {
namespace {

using keys::kDown;
using keys::kReturn;
using keys::kUp;

std::vector<std::string> downs(int count, std::string then) {
  std::vector<std::string> keys(static_cast<std::size_t>(count), kDown);
  keys.push_back(std::move(then));
  return keys;
}

// The main menu's items, as moves from README.TXT.
const std::vector<std::string> kChangeColours = downs(1, kReturn);
const std::vector<std::string> kChangeFont = downs(2, kReturn);
const std::vector<std::string> kTutorial = {kUp, kReturn};

// Blocks of the LOADING FONT bar on row 14.
int barBlocks(const Page& page) {
  int blocks = 0;
  for (int column = 33; column <= 42; ++column) blocks += page.at(14, column).code == 219;
  return blocks;
}

}  // namespace

std::vector<Journey> screenshotJourneys() {
  std::vector<Journey> journeys = {
      {"start-screen", {}, {}},
      {"topic-menu", {kTutorial, {kDown, kReturn}, {kDown, kDown}}, {}},
      {"viewer", {kTutorial, {kReturn}, {kReturn}}, {}},
  };
  const char* themes[] = {"ice", "fire", "blue", "black-and-white"};
  for (int i = 0; i < 4; ++i)
    journeys.push_back({std::string("theme-") + themes[i], {kChangeColours, downs(i, kReturn)}, {}});
  const char* fonts[] = {"kids-2", "block", "roman-1", "antique", "courior", "computer", "ascii"};
  for (int i = 0; i < 7; ++i)
    journeys.push_back({std::string("font-") + fonts[i], {kChangeFont, downs(i, kReturn)}, {}});
  // Half way through loading ROMAN-1 over the font menu: the glyphs loaded
  // so far already show in the new font. (The last such frame: the first is
  // the start font's load.)
  journeys.push_back({"font-loading",
                      {kChangeFont, downs(2, kReturn)},
                      [](const std::vector<HeadlessHost::Frame>& frames) -> const HeadlessHost::Frame* {
                        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
                          if (barBlocks(frame->screen) == 5) return &*frame;
                        return nullptr;
                      }});
  return journeys;
}

bool takeScreen(const Journey& journey, pixels::ScreenState& into, std::string& error, Edition edition) {
  auto machine = std::make_unique<Machine>();
  HeadlessHost host;
  // Real work takes time: every retrace wait waits, and each frame drawn
  // while a font loads is kept.
  host.setTimePerLook(std::chrono::microseconds(100));
  bool taken = false;
  for (const auto& keys : journey.steps)
    host.then([keys](Machine& m) {
      for (const std::string& key : keys) m.keyboard.push(key);
    });
  if (!journey.pickFrame) {
    host.then([&](Machine& m) {
      into = pixels::ScreenState{m.screen(), m.palette, m.glyphs};
      taken = true;
    });
  }
  try {
    const int exitCode = runJourney(*machine, host, edition);
    error = "the program ended with status " + std::to_string(exitCode);
    return false;
  } catch (const JourneyEnded&) {}
  if (journey.pickFrame) {
    if (const HeadlessHost::Frame* frame = journey.pickFrame(host.frames())) {
      into = pixels::ScreenState{frame->screen, frame->palette, frame->glyphs};
      taken = true;
    }
  }
  if (!taken) error = "the journey never reached its picture";
  return taken;
}

}  // namespace tuvonel::screenshots
