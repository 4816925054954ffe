// The window host in this process under SDL's dummy driver: SDL events in,
// BIOS keys in the machine's buffer out, and the window's close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "backends/pixels/sharp_scaler.h"
#include "backends/pixels/text_renderer.h"
#include "backends/window/window_host.h"
#include "console/console.h"
#include "console/program_exit.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::window {
namespace {

// What a first frame reports changed.
const std::vector<frame::Damage> kEveryRow{frame::Damage{{0, kRows}}};

using keys::extended;

// The modifiers travel in the event itself, so a case sets Ctrl, Alt or Shift without pressing
// those keys first; `repeat` is 1 for the presses a held key goes on making.
SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym = SDL_Keysym{scancode, symbol, mod, 0};
  return event;
}

// The event starts zeroed and the copy stops one byte short of the array, so the text always ends
// in a NUL; anything longer than the array is cut off.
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

// The window host on a clock the test can put forward: waits that run to a
// time already reached only look at the clock once.
class ClockedWindowHost : public WindowHost {
 public:
  using WindowHost::WindowHost;
  // Real time plus the lead, so the clock still runs by itself. A deadline taken from now() has
  // been reached by the time the host compares it, which is why the tests pass host->now() to take
  // what is queued and return.
  TimePoint now() override { return Clock::now() + ahead; }
  Clock::duration ahead{};
  // Replaces the question to the display: a test fills `keysDown` before it pushes a focus event,
  // and the host takes those keys as held at that moment.
  Scancodes keysDownNow() const override { return keysDown; }
  Scancodes keysDown;  // as the display tells them at a focus
};

class InProcessWindow : public ::testing::Test {
 protected:
  // The drivers are named before SDL_Init, which is when SDL reads these variables. A failure here
  // throws, and the test is reported as failed without its body being run.
  InProcessWindow() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    std::string error;
    view = WindowView::open("test", false, &error);
    if (!view) throw std::runtime_error(error);
    beeper = std::make_unique<Beeper>();
    host = std::make_unique<ClockedWindowHost>(*view, *beeper);
    machine = std::make_unique<Machine>();
    // Flushed last, once everything that could queue an event exists; a focus or size event left
    // over would otherwise be handled ahead of the ones a test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  // The host was built on the view and the beeper, so it goes first, and the window goes before
  // SDL_Quit. Left to the member destructors, all three would be destroyed only after SDL had shut
  // down.
  ~InProcessWindow() override {
    host.reset();
    beeper.reset();
    view.reset();
    SDL_Quit();
  }

  // SDL_PushEvent copies each event into its queue, so the list may go when this returns. The
  // order of the list is the order in which the host meets the events.
  void push(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
  }
  // Reading empties the buffer: a second call returns only the keys that came in between.
  std::vector<std::string> keysInBuffer() {
    std::vector<std::string> keys;
    while (!machine->keyboard.empty()) keys.push_back(machine->keyboard.pop());
    return keys;
  }

  std::unique_ptr<WindowView> view;
  std::unique_ptr<Beeper> beeper;
  std::unique_ptr<ClockedWindowHost> host;
  std::unique_ptr<Machine> machine;
};

// One input sequence and the exact keys it must leave in the buffer, in order. An empty `keys`
// says that the window keeps the input to itself.
struct EventCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;
};

class WindowKeysIn : public InProcessWindow, public ::testing::WithParamInterface<EventCase> {};

// The deadline is already reached, so collectKeys handles the queued events and comes back even
// when a case yields no key.
TEST_P(WindowKeysIn, ReachTheBufferAsTheBiosGivesThem) {
  const EventCase& c = GetParam();
  push(c.events);
  host->collectKeys(*machine, host->now());
  EXPECT_EQ(keysInBuffer(), c.keys) << c.name;
}

// Several cases turn on which text belongs to which key. After Alt+A the text "a" is dropped, but
// after Ctrl+C the "b" must survive, since a B press came between. The code page case sends two
// characters in one event: UTF-8 C3 A9 becomes the byte 0x82 and E2 94 80 becomes 0xC4. Ctrl+F6
// stays with the window along with the text that follows it, while F6 alone is the program's key
// 64.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowKeysIn,
    ::testing::Values(
        EventCase{"an arrow", {keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN)}, {extended(80)}},
        EventCase{"a held arrow repeating",
                  {keyDown(SDL_SCANCODE_UP, SDLK_UP), keyDown(SDL_SCANCODE_UP, SDLK_UP, 0, 1)},
                  {extended(72), extended(72)}},
        EventCase{"a letter comes as its text", {keyDown(SDL_SCANCODE_A, 'a'), text("a")}, {"a"}},
        EventCase{
            "Alt+A is not typed as an a too", {keyDown(SDL_SCANCODE_A, 'a', KMOD_LALT), text("a")}, {extended(30)}},
        EventCase{"the text after a Ctrl key is the next key's",
                  {keyDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL), keyDown(SDL_SCANCODE_B, 'b'), text("b")},
                  {"\x03", "b"}},
        EventCase{"text in code page 437", {text("\xC3\xA9\xE2\x94\x80")}, {"\x82", "\xC4"}},
        EventCase{"Return then Esc",
                  {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
                  {"\r", "\x1b"}},
        EventCase{"Alt+Enter is the window's", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}, {}},
        EventCase{"PrintScreen is the window's", {keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)}, {}},
        EventCase{"Ctrl+F5 is the window's", {keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_RCTRL)}, {}},
        EventCase{
            "the copy keys Ctrl+F6 and Ctrl+F7 are the window's",
            {keyDown(SDL_SCANCODE_F6, SDLK_F6, KMOD_LCTRL), text("x"), keyDown(SDL_SCANCODE_F7, SDLK_F7, KMOD_LCTRL)},
            {}},
        EventCase{"F6 and Alt+F7 are the program's",
                  {keyDown(SDL_SCANCODE_F6, SDLK_F6), keyDown(SDL_SCANCODE_F7, SDLK_F7, KMOD_LALT)},
                  {extended(64), extended(110)}},
        EventCase{"F5 and Shift+F5 are the program's",
                  {keyDown(SDL_SCANCODE_F5, SDLK_F5), keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LSHIFT)},
                  {extended(63), extended(88)}}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

// `which` tells a real mouse, 0 here, from the mouse events SDL makes up out of touches, which
// carry SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}
// The mask of held buttons in the event stays 0, so a drag expected after this motion has to
// follow from the press before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.which = which;
  return event;
}
// Only the whole notches are set and `preciseY` stays 0, so these cases also check that a wheel
// without fine movement still counts.
SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = direction;
  return event;
}
// A touchpad's or a high-resolution wheel's movement: parts of a notch, the
// whole notches SDL rounds it to in `y`.
SDL_Event preciseWheel(float y) {
  // The cast cuts toward zero: 0.4 gives y = 0 and -1.5 gives y = -1. A host that read only `y`
  // would miss the small movements.
  SDL_Event event = wheel(static_cast<int>(y));
  event.wheel.preciseY = y;
  return event;
}
// Here x and y are fractions of the window from 0 to 1, not pixels as for the mouse. In a 720x540
// window 0.5, 0.5 is pixel 360, 270, which is column 41 and row 13.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// The window at 720x540: a cell is 9 x 21.6 pixels; (x, y) in the middle of a cell.
int xOf(int column) { return (column - 1) * 9 + 4; }
// Integer arithmetic stands in for the 21.6: row 14 gives 13 * 216 / 10 + 10 = 290, inside that
// row's 280.8 to 302.4. For columns, xOf(30) is 29 * 9 + 4 = 265, in the middle of 261 to 269.
int yOf(int row) { return (row - 1) * 216 / 10 + 10; }

using Kind = PointerEvent::Kind;
using Button = PointerEvent::Button;

// The parts of a PointerEvent that the cases compare, with the equality that EXPECT_EQ needs to
// compare whole lists.
struct Pointed {
  Kind kind;
  Button button;
  int row, column, wheelSteps;
  friend bool operator==(const Pointed&, const Pointed&) = default;
};
// GoogleTest finds this by the argument's type and uses it in failure messages. The enums are
// printed as numbers because a scoped enum has no stream output of its own.
void PrintTo(const Pointed& p, std::ostream* out) {
  *out << "{kind " << static_cast<int>(p.kind) << ", button " << static_cast<int>(p.button) << ", " << p.row << ","
       << p.column << ", wheel " << p.wheelSteps << "}";
}

struct PointerCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Pointed> pointed;
};

// Without this a parameter would be printed as its raw bytes.
void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

class WindowPointerIn : public InProcessWindow, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(WindowPointerIn, ReachesTheMouseDriverInCells) {
  const PointerCase& c = GetParam();
  push(c.events);
  host->collectKeys(*machine, host->now());
  // Asked before the loop below takes the events out.
  EXPECT_EQ(machine->pointer.arrived(), !c.pointed.empty());
  std::vector<Pointed> got;
  // take() hands over one event at a time, and an event that tests false ends the loop when there
  // are no more.
  while (const PointerEvent e = machine->pointer.take())
    got.push_back({e.kind, e.button, e.row, e.column, e.wheelSteps});
  EXPECT_EQ(got, c.pointed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Events, WindowPointerIn,
    ::testing::Values(
        PointerCase{"a left click",
                    {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, xOf(30), yOf(14)),
                     mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, xOf(30), yOf(14))},
                    {{Kind::press, Button::left, 14, 30, 0}, {Kind::release, Button::left, 14, 30, 0}}},
        PointerCase{"the right button and a drag with it",
                    {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, xOf(1), yOf(1)), mouseMotion(xOf(1), yOf(3)),
                     mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, xOf(1), yOf(3))},
                    {{Kind::press, Button::right, 1, 1, 0},
                     {Kind::drag, Button::right, 3, 1, 0},
                     {Kind::release, Button::right, 3, 1, 0}}},
        PointerCase{"the middle button is not the program's",
                    {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, xOf(5), yOf(5))},
                    {}},
        PointerCase{"the wheel where the mouse is, flipped or not",
                    {mouseMotion(xOf(80), yOf(25)), wheel(1), wheel(-1), wheel(1, SDL_MOUSEWHEEL_FLIPPED)},
                    {{Kind::wheel, Button::left, 25, 80, -1},
                     {Kind::wheel, Button::left, 25, 80, 1},
                     {Kind::wheel, Button::left, 25, 80, 1}}},
        PointerCase{"a touchpad's parts of a notch add up to one step",
                    {mouseMotion(xOf(10), yOf(10)), preciseWheel(0.4f), preciseWheel(0.4f), preciseWheel(0.4f),
                     preciseWheel(-0.1f)},
                    {{Kind::wheel, Button::left, 10, 10, -1}}},
        PointerCase{"ten tenths of a notch are a notch",
                    {mouseMotion(xOf(10), yOf(10)), preciseWheel(0.1f), preciseWheel(0.1f), preciseWheel(0.1f),
                     preciseWheel(0.1f), preciseWheel(0.1f), preciseWheel(0.1f), preciseWheel(0.1f), preciseWheel(0.1f),
                     preciseWheel(0.1f), preciseWheel(0.1f)},
                    {{Kind::wheel, Button::left, 10, 10, -1}}},
        PointerCase{"a notch and a half, then half a notch: two steps, nothing left over",
                    {mouseMotion(xOf(10), yOf(10)), preciseWheel(-1.5f), preciseWheel(-0.5f), preciseWheel(0.4f)},
                    {{Kind::wheel, Button::left, 10, 10, 1}, {Kind::wheel, Button::left, 10, 10, 1}}},
        PointerCase{"a bogus huge delta moves a few notches, not millions",
                    {mouseMotion(xOf(10), yOf(10)), preciseWheel(1e9f)},
                    std::vector<Pointed>(8, Pointed{Kind::wheel, Button::left, 10, 10, -1})},
        PointerCase{"a swipe of one finger, a second finger ignored",
                    {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                     finger(SDL_FINGERMOTION, 7, 0.5f, 0.3f), finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
                     finger(SDL_FINGERUP, 7, 0.5f, 0.3f)},
                    {{Kind::press, Button::left, 13, 41, 0},
                     {Kind::drag, Button::left, 8, 41, 0},
                     {Kind::release, Button::left, 8, 41, 0}}},
        PointerCase{"the mouse events SDL makes of touch are not taken twice",
                    {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, xOf(2), yOf(2), SDL_TOUCH_MOUSEID)},
                    {}}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

TEST_F(InProcessWindow, TheMouseShowsTheCursorAFingerDoesNot) {
  push({mouseMotion(xOf(10), yOf(10))});
  host->collectKeys(*machine, host->now());
  EXPECT_TRUE(machine->pointer.cursor());
  // The finger is down and up again before the check, so the cursor must stay hidden after the
  // touch has ended too.
  push({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
  host->collectKeys(*machine, host->now());
  EXPECT_FALSE(machine->pointer.cursor());
}

TEST_F(InProcessWindow, APointerEventEndsAWaitWithoutADeadline) {
  push({mouseMotion(xOf(10), yOf(10))});
  host->collectKeys(*machine, std::nullopt);  // would sleep for ever without it
  EXPECT_TRUE(machine->pointer.arrived());
  // An ASSERT, since the next line reads through the cursor and must not run when there is none.
  ASSERT_TRUE(machine->pointer.cursor());
  EXPECT_EQ(machine->pointer.cursor()->row, 10);
}

// Within the cell the cursor is on the pointer is news to no one; after a
// key has hidden the cursor the same cell shows it again.
TEST_F(InProcessWindow, AMoveWithinTheCursorsCellWakesNothing) {
  push({mouseMotion(xOf(10), yOf(10))});
  host->collectKeys(*machine, std::nullopt);
  // The first move has already set arrived(). Beginning a wait clears that, so the check below
  // tells of the second move alone.
  machine->pointer.beginWait();
  // Column 10 covers pixels 81 to 89 and row 10 covers 194.4 to 216; the pointer goes from 85, 204
  // to 88, 206 and stays in the cell.
  push({mouseMotion(xOf(10) + 3, yOf(10) + 2)});
  // This needs a deadline: the move is expected to wake nothing, so a wait without one would not
  // return.
  host->collectKeys(*machine, host->now());
  EXPECT_FALSE(machine->pointer.arrived());
  machine->pointer.hideCursor();
  push({keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN), mouseMotion(xOf(10) + 1, yOf(10))});
  host->collectKeys(*machine, host->now());
  EXPECT_TRUE(machine->pointer.cursor()) << "shown again";
}

// At 1000x600 the largest 4:3 picture is 800x600 with 100 pixels of border on the left, and a cell
// is 10 x 24. The press at x = 395 is 295 into the picture, column 30, and y = 330 is row 14. The
// release at x = 40 lies in the border and is moved to column 1.
TEST_F(InProcessWindow, AResizedWindowMapsThroughThePicturesNewPlace) {
  SDL_SetWindowSize(SDL_GetWindowFromID(view->windowId()), 1000, 600);
  // The redraw lays the picture out for the new size; the area is read, and the clicks are mapped,
  // only after it.
  view->redraw(nullptr);
  ASSERT_EQ(view->pictureArea(), (Area{100, 0, 800, 600}));
  push({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100 + 295, 330),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 330)});
  host->collectKeys(*machine, host->now());
  // The two variables are initialised from left to right, so `press` gets the event that came
  // first.
  const PointerEvent press = machine->pointer.take(), release = machine->pointer.take();
  EXPECT_EQ((std::pair{press.row, press.column}), (std::pair{14, 30}));
  EXPECT_EQ((std::pair{release.row, release.column}), (std::pair{14, 1})) << "the border: the edge column";
}

SDL_Event keyUp(SDL_Scancode scancode, SDL_Keycode symbol) {
  SDL_Event event = keyDown(scancode, symbol);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event focusGained() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  return event;
}

// Escape held as the window opens would end the program at once, Return
// would open README.TXT: only keys pressed after the focus came count.
TEST_F(InProcessWindow, KeysAlreadyDownWhenTheFocusComesCountOnlyFromTheirRelease) {
  host->keysDown.set(SDL_SCANCODE_ESCAPE).set(SDL_SCANCODE_RETURN).set(SDL_SCANCODE_A);
  // Escape's first press is ignored, its release frees it, and its second press counts. Return is
  // never released, so neither its press nor its repeat gets through, and the held A's repeat
  // takes its text with it. Q was not down at the focus and is typed as usual.
  push({focusGained(), keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN),
        keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 1), keyDown(SDL_SCANCODE_A, 'a', 0, 1), text("a"),
        keyDown(SDL_SCANCODE_Q, 'q'), text("q"),  // pressed after the focus
        keyUp(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)});
  host->collectKeys(*machine, host->now());
  EXPECT_EQ(keysInBuffer(), (std::vector<std::string>{"q", "\x1b"}));
}

TEST_F(InProcessWindow, KeysTypedWhileTheProgramSleepsWaitForItsNextLook) {
  push({keyDown(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), keyDown(SDL_SCANCODE_Q, 'q'), text("q")});
  // sleepUntil is not given the machine, so it cannot fill the buffer. Keys that come during the
  // sleep have to be kept by the host, in order, until collectKeys is called.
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
  // The five seconds bound the two timed waits if the close is missed; the wait without a deadline
  // has only the quit event to end it.
  const Wait waits[] = {
      {"waiting for a key", [&] { host->collectKeys(*machine, host->now() + std::chrono::seconds(5)); }},
      {"waiting purely for a key", [&] { host->collectKeys(*machine, std::nullopt); }},
      {"sleeping", [&] { host->sleepUntil(host->now() + std::chrono::seconds(5)); }},
  };
  for (const Wait& w : waits) {
    // Each wait uses up its quit event, so every round pushes a new one.
    push({quit()});
    try {
      w.wait();
      ADD_FAILURE() << w.name << ": the wait went on";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exitCode, 0) << w.name;
    }
  }
}

// A known screen shown in windows of several sizes: the picture is the
// largest 4:3 one that fits (or whole steps), centred on black, and every
// dot keeps a solid middle of exactly its own colour, with at most one
// blended pixel on each edge between two dots.
struct PictureCase {
  const char* name;
  int width, height;
  bool wholeSteps;
};

class WindowPicture : public InProcessWindow, public ::testing::WithParamInterface<PictureCase> {};

// The output pixels showing each dot alone, first and last, along one axis.
std::vector<std::pair<int, int>> solidRuns(int dots, int size) {
  // A dot that no pixel shows alone keeps -1, which the test looks for before it uses the run.
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(dots), {-1, -1});
  const std::vector<pixels::Tap> taps = pixels::sharpTaps(dots, size);
  for (int i = 0; i < size; ++i) {
    const pixels::Tap tap = taps[static_cast<std::size_t>(i)];
    // `next` is the share of the following dot in 256ths: at 0 the pixel is wholly `source`, at
    // 256 wholly the dot after it, and anything between is a blend that belongs to no run.
    if (tap.next != 0 && tap.next != 256) continue;
    auto& run = runs[static_cast<std::size_t>(tap.next == 0 ? tap.source : tap.source + 1)];
    if (run.first < 0) run.first = i;
    run.second = i;
  }
  return runs;
}

TEST_P(WindowPicture, FillsTheLargestFittingAreaWithEveryDotSolidInItsMiddle) {
  const PictureCase& c = GetParam();
  Page page;
  // Neighbouring cells differ in code and colours. 7 is odd, so 256 cells in a row go through all
  // 256 codes; the mask keeps bit 7 of the attribute clear, leaving colours only.
  for (std::size_t i = 0; i < page.cells.size(); ++i)
    page.cells[i] = Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13 & 0x7F)};
  Palette palette;
  const pixels::Picture picture = pixels::renderText(page, palette, CharGenerator{});

  std::string error;
  // A window of its own, because whole steps are chosen when a window is opened and the fixture's
  // was opened without them.
  auto shown = WindowView::open("sizes", c.wholeSteps, &error);
  ASSERT_TRUE(shown) << error;
  SDL_Window* window = SDL_GetWindowFromID(shown->windowId());
  SDL_SetWindowSize(window, c.width, c.height);
  shown->show(picture, kEveryRow);
  // Fetched after the resize, since SDL's window surface is no longer valid once the window
  // changes size.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_EQ(surface->w, c.width);
  ASSERT_EQ(surface->h, c.height);

  const Area area = shown->pictureArea();
  // The 4:3 check is for the other mode only: with 720x400 dots, whole steps would first reach 4:3
  // at 20 across and 27 down.
  if (c.wholeSteps) {
    EXPECT_EQ(area.width % pixels::kPictureWidth, 0);
    EXPECT_EQ(area.height % pixels::kPictureHeight, 0);
  } else {
    // One pixel too many in height shifts this difference by 4 and one in width by 3, so the bound
    // allows for rounding to a whole pixel.
    EXPECT_LE(std::abs(area.width * 3 - area.height * 4), 4) << "4:3 within one dot";
    EXPECT_TRUE(area.width == c.width || area.height == c.height) << "fills the width or the height";
  }
  EXPECT_EQ(area.x, (c.width - area.width) / 2);
  EXPECT_EQ(area.y, (c.height - area.height) / 2);

  auto shownAt = [&](int x, int y) {
    Uint32 pixel;
    // Rows are `pitch` bytes apart, which may be more than the width times four. The copy reads a
    // 32-bit pixel without relying on the pointer's type.
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Rgb rgb;
    SDL_GetRGB(pixel, surface->format, &rgb.red, &rgb.green, &rgb.blue);
    return rgb;
  };
  // The pixel just outside the picture is read, so this is skipped when the picture starts at the
  // window's edge and there is no such pixel.
  if (area.x > 0) {
    EXPECT_EQ(shownAt(area.x - 1, c.height / 2), (Rgb{0, 0, 0})) << "black border";
  }
  if (area.y > 0) {
    EXPECT_EQ(shownAt(c.width / 2, area.y - 1), (Rgb{0, 0, 0})) << "black border";
  }

  const auto across = solidRuns(pixels::kPictureWidth, area.width);
  const auto down = solidRuns(pixels::kPictureHeight, area.height);
  for (const auto* runs : {&across, &down})
    for (std::size_t dot = 0; dot < runs->size(); ++dot) {
      // An ASSERT, because the runs serve as pixel positions further down and -1 would point
      // outside the picture.
      ASSERT_GE((*runs)[dot].first, 0) << "dot " << dot << " has no solid pixel";
      if (dot > 0) {
        // A difference of 2 is one blended pixel: if a dot's last solid pixel is 4 and the next
        // dot's first is 6, only pixel 5 is mixed.
        EXPECT_LE((*runs)[dot].first - (*runs)[dot - 1].second, 2) << "more than one blended pixel";
      }
    }
  int wrong = 0;
  for (int y = 0; y < pixels::kPictureHeight; ++y)
    for (int x = 0; x < pixels::kPictureWidth; ++x) {
      const int middleX = (across[static_cast<std::size_t>(x)].first + across[static_cast<std::size_t>(x)].second) / 2;
      const int middleY = (down[static_cast<std::size_t>(y)].first + down[static_cast<std::size_t>(y)].second) / 2;
      // Every mismatch is counted but only the first three are reported one by one; the total is
      // checked after the loops.
      if (!(shownAt(area.x + middleX, area.y + middleY) == picture.at(x, y)) && ++wrong <= 3)
        ADD_FAILURE() << "dot " << x << "," << y << " is not solid in its middle";
    }
  EXPECT_EQ(wrong, 0);

  // Blending a colour with itself keeps it: a screen of one colour is that
  // colour in every pixel, blended ones included.
  Page plain;
  // Spaces show background only, here colour 5 from the attribute's high half, so the whole
  // picture has one colour.
  for (Cell& cell : plain.cells) cell = Cell{' ', 0x50};
  const pixels::Picture flat = pixels::renderText(plain, palette, CharGenerator{});
  shown->show(flat, kEveryRow);
  const Rgb colour = flat.at(0, 0);
  int off = 0;
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x)
      if (!(shownAt(area.x + x, area.y + y) == colour) && ++off <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(off, 0);
}

// Without whole steps, 1280x1024 leaves room for 1280x960 with 32 black rows above and below, and
// full HD for 1440x1080 with 240 black columns on each side. So both kinds of border are met, and
// 720x540 has none.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowPicture,
                         ::testing::Values(PictureCase{"720x540", 720, 540, false},
                                           PictureCase{"1000x700", 1000, 700, false},
                                           PictureCase{"full screen 1280x1024", 1280, 1024, false},
                                           PictureCase{"full HD", 1920, 1080, false},
                                           PictureCase{"whole steps 1280x1024", 1280, 1024, true},
                                           PictureCase{"whole steps full HD", 1920, 1080, true}),
                         [](const auto& info) { return testing::caseName(info.param.name, info.index); });

TEST_F(InProcessWindow, AChangedPictureRedrawsOnlyItsRows) {
  Page page;
  pixels::Picture before = pixels::renderText(page, Palette{}, CharGenerator{});
  view->show(before, kEveryRow);
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(view->windowId()));
  const Area area = view->pictureArea();
  // Paint over the picture's area outside text row 3: an update that drew more would mend it.
  const SDL_Rect top{area.x, area.y, area.width, 10};
  // The strip is ten pixels high and a text row 21.6, so it lies within row 1, clear of row 3 and
  // any blending at its edge. EGA colours use only the levels 0, 85, 170 and 255, so 1, 2, 3
  // cannot come from the picture.
  SDL_FillRect(surface, &top, SDL_MapRGB(surface->format, 1, 2, 3));
  page.at(3, 1) = Cell{'A', 0x1F};
  // The damage counts rows from 0 and gives a first row and a number of rows: {2, 1} is the one
  // row that page.at(3, 1) changed.
  view->show(pixels::renderText(page, Palette{}, CharGenerator{}), {frame::Damage{{2, 1}, 0, 0}});
  Uint32 pixel;
  std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface->pixels) + area.y * surface->pitch + area.x * 4, 4);
  EXPECT_EQ(pixel, SDL_MapRGB(surface->format, 1, 2, 3));
}

// What became of a screenshot shows in the title for three seconds, then
// the title is the window's own again; a failure shows the same way.
TEST_F(InProcessWindow, AScreenshotIsToldInTheTitleForThreeSeconds) {
  const tuvonel::testing::ScratchFolder scratch({.prefix = "tuvonel-title", .enter = false});
  const std::filesystem::path& folder = scratch.path();
  SDL_Window* window = SDL_GetWindowFromID(view->windowId());
  host->present(*machine);
  struct Shot {
    std::filesystem::path pictures;
    std::string told;
  };
  // The saved file's name goes on after "tuvonel-", so only the start of the title is compared.
  // The second folder is never created, which brings about the failure.
  const Shot shots[] = {{folder, "Tuvonel - Screenshot saved: " + (folder / "tuvonel-").string()},
                        {folder / "missing", "Tuvonel - Screenshot not saved: no folder for pictures"}};
  for (const Shot& shot : shots) {
    host->setScreenshotPlaces({shot.pictures.string(), {}, {}, {}});
    // Wipes the message of the shot before, so the title checked below can only come from this key
    // press.
    view->setTitle("test");
    push({keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)});
    host->collectKeys(*machine, host->now());
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)).rfind(shot.told, 0), 0u) << SDL_GetWindowTitle(window);
  }
  // The three seconds run from the last shot. At 2.9 seconds the message must still stand; the
  // further 0.2 makes 3.1 and the title has to be back. Each sleepUntil(now) gives the host one
  // look at the clock, without a real wait.
  host->ahead += std::chrono::milliseconds(2900);
  host->sleepUntil(host->now());
  EXPECT_NE(std::string(SDL_GetWindowTitle(window)), std::string(kWindowTitle));
  host->ahead += std::chrono::milliseconds(200);
  host->sleepUntil(host->now());
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), std::string(kWindowTitle));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tuvonel::window
