// The window host in this process under SDL's dummy driver: SDL events in,
// BIOS keys in the machine's buffer out, and the window's close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <memory>

#include "backends/window/window_host.h"
#include "console/console.h"
#include "console/system.h"
#include "test_names.h"

namespace tuvonel::window {
namespace {

using keys::extended;

SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym = SDL_Keysym{scancode, symbol, mod, 0};
  return event;
}

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

class InProcessWindow : public ::testing::Test {
 protected:
  InProcessWindow() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    std::string error;
    view = WindowView::open("test", &error);
    if (!view) throw std::runtime_error(error);
    beeper = std::make_unique<Beeper>();
    host = std::make_unique<WindowHost>(*view, *beeper);
    machine = std::make_unique<Machine>();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  ~InProcessWindow() override {
    host.reset();
    beeper.reset();
    view.reset();
    SDL_Quit();
  }

  void push(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
  }
  std::vector<std::string> keysInBuffer() {
    std::vector<std::string> keys;
    while (!machine->keyboard.empty()) keys.push_back(machine->keyboard.pop());
    return keys;
  }

  std::unique_ptr<WindowView> view;
  std::unique_ptr<Beeper> beeper;
  std::unique_ptr<WindowHost> host;
  std::unique_ptr<Machine> machine;
};

struct EventCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;
};

class WindowKeysIn : public InProcessWindow, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WindowKeysIn, ReachTheBufferAsTheBiosGivesThem) {
  const EventCase& c = GetParam();
  push(c.events);
  host->collectKeys(*machine, host->now());
  EXPECT_EQ(keysInBuffer(), c.keys) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Events, WindowKeysIn,
    ::testing::Values(
        EventCase{"an arrow", {keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN)}, {extended(80)}},
        EventCase{"a held arrow repeating", {keyDown(SDL_SCANCODE_UP, SDLK_UP), keyDown(SDL_SCANCODE_UP, SDLK_UP, 0, 1)},
                  {extended(72), extended(72)}},
        EventCase{"a letter comes as its text", {keyDown(SDL_SCANCODE_A, 'a'), text("a")}, {"a"}},
        EventCase{"Alt+A is not typed as an a too", {keyDown(SDL_SCANCODE_A, 'a', KMOD_LALT), text("a")}, {extended(30)}},
        EventCase{"the text after a Ctrl key is the next key's",
                  {keyDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL), keyDown(SDL_SCANCODE_B, 'b'), text("b")},
                  {"\x03", "b"}},
        EventCase{"text in code page 437", {text("\xC3\xA9\xE2\x94\x80")}, {"\x82", "\xC4"}},
        EventCase{"Return then Esc", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
                  {"\r", "\x1b"}},
        EventCase{"Alt+Enter is the window's", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}, {}},
        EventCase{"PrintScreen is the window's", {keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)}, {}},
        EventCase{"Ctrl+F5 is the window's", {keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_RCTRL)}, {}},
        EventCase{"F5 and Shift+F5 are the program's",
                  {keyDown(SDL_SCANCODE_F5, SDLK_F5), keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LSHIFT)},
                  {extended(63), extended(88)}}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

TEST_F(InProcessWindow, KeysTypedWhileTheProgramSleepsWaitForItsNextLook) {
  push({keyDown(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), keyDown(SDL_SCANCODE_Q, 'q'), text("q")});
  host->sleepUntil(host->now() + std::chrono::milliseconds(2));
  EXPECT_TRUE(machine->keyboard.empty());
  host->collectKeys(*machine, host->now());
  EXPECT_EQ(keysInBuffer(), (std::vector<std::string>{extended(81), "q"}));
}

TEST_F(InProcessWindow, ClosingTheWindowEndsTheProgramWithStatus0FromEveryWait) {
  struct Wait {
    const char* name;
    std::function<void()> wait;
  };
  const Wait waits[] = {
      {"waiting for a key", [&] { host->collectKeys(*machine, host->now() + std::chrono::seconds(5)); }},
      {"sleeping", [&] { host->sleepUntil(host->now() + std::chrono::seconds(5)); }},
  };
  for (const Wait& w : waits) {
    push({quit()});
    try {
      w.wait();
      ADD_FAILURE() << w.name << ": the wait went on";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exitCode, 0) << w.name;
    }
  }
}

// What became of a screenshot shows in the title for three seconds, then
// the title is the window's own again; a failure shows the same way.
TEST_F(InProcessWindow, AScreenshotIsToldInTheTitleForThreeSeconds) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tuvonel-title-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const std::filesystem::path folder = pattern;
  SDL_Window* window = SDL_GetWindowFromID(view->windowId());
  host->present(*machine);
  struct Shot {
    std::filesystem::path pictures;
    std::string told;
  };
  const Shot shots[] = {{folder, "Tuvonel - Screenshot saved: " + (folder / "tuvonel-").string()},
                        {folder / "missing", "Tuvonel - Screenshot not saved: no folder for pictures"}};
  for (const Shot& shot : shots) {
    host->setScreenshotPlaces({shot.pictures.string(), {}, {}, {}});
    view->setTitle("test");
    push({keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)});
    host->collectKeys(*machine, host->now());
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)).rfind(shot.told, 0), 0u) << SDL_GetWindowTitle(window);
  }
  host->sleepUntil(host->now() + std::chrono::milliseconds(2900));
  EXPECT_NE(std::string(SDL_GetWindowTitle(window)), std::string(kWindowTitle));
  host->sleepUntil(host->now() + std::chrono::milliseconds(200));
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), std::string(kWindowTitle));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tuvonel::window
