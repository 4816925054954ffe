// The page's own logic without a browser: wheel deltas to notches, and the
// words a screen reader is told when the screen changes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { WheelNotches, kMostNotchesAnEvent } from '../../backends/web/site/wheel_notches.js';
import { announcementFor, describeScreen } from '../../backends/web/site/live_region.js';
import { copiedText } from '../../backends/web/site/screen_text.js';
import { ZoomView, wholeStepSize, zoomedLeft } from '../../backends/web/site/zoom_view.js';

const PIXEL = 0, LINE = 1, PAGE = 2;

describe('wheel notches', () => {
  // Each event: [deltaY, deltaMode, time in ms]; `notches`: what each gives.
  const cases = [
    { name: "Chromium's notch of 100 pixels", events: [[100, PIXEL, 0], [-100, PIXEL, 10]], notches: [1, -1] },
    { name: "Firefox's notch of three lines", events: [[3, LINE, 0], [6, LINE, 10]], notches: [1, 2] },
    { name: 'a page is a notch', events: [[1, PAGE, 0], [-5, PAGE, 10]], notches: [1, -1] },
    { name: "a touchpad's small deltas add up", events: [[30, PIXEL, 0], [30, PIXEL, 16], [30, PIXEL, 32], [30, PIXEL, 48]],
      notches: [0, 0, 0, 1] },
    { name: 'ten tenths of a notch are a notch', events: Array.from({ length: 10 }, (_, i) => [10, PIXEL, i * 16]),
      notches: [0, 0, 0, 0, 0, 0, 0, 0, 0, 1] },
    { name: 'turning back takes back the part of a notch', events: [[60, PIXEL, 0], [-30, PIXEL, 16], [70, PIXEL, 32]],
      notches: [0, 0, 1] },
    { name: 'a pause forgets the part of a notch', events: [[60, PIXEL, 0], [60, PIXEL, 5000]], notches: [0, 0] },
    { name: 'a huge delta moves a few notches', events: [[1e9, PIXEL, 0], [-1e9, LINE, 10], [40, PIXEL, 20]],
      notches: [kMostNotchesAnEvent, -kMostNotchesAnEvent, 0] },
    { name: 'no number is no notch', events: [[NaN, PIXEL, 0], [Infinity, PIXEL, 1], [100, PIXEL, 2]], notches: [0, 0, 1] },
  ];
  for (const { name, events, notches } of cases) {
    test(name, () => {
      const wheel = new WheelNotches();
      assert.deepEqual(events.map(([delta, mode, time]) => wheel.add(delta, mode, time)), notches);
    });
  }
});

// A screen from `rows` ({row: text}, 1-based rows, text from column 1) in
// attribute 0x78, with `highlights` ([row, first column, last column]) in 0x5d.
function screen(rows, highlights = []) {
  const lines = Array.from({ length: 25 }, (_, i) => (rows[i + 1] ?? '').padEnd(80).slice(0, 80));
  const attributes = new Uint8Array(2000).fill(0x78);
  for (const [row, first, last] of highlights)
    for (let column = first; column <= last; column++) attributes[(row - 1) * 80 + column - 1] = 0x5d;
  return describeScreen(lines.join(''), attributes);
}
const frame = (column, lines) => {
  const width = 38, rows = {};
  const pad = text => `\u2551${text.padEnd(width - 2)}\u2551`;
  lines.forEach(([row, text]) => {
    const drawn = text === 'top' ? `\u2554${'\u2550'.repeat(width - 2)}\u2557`
      : text === 'separator' ? `\u2551${'\u2550'.repeat(width - 2)}\u2551`
      : text === 'bottom' ? `\u255a${'\u2550'.repeat(width - 2)}\u255d` : pad(text);
    rows[row] = ' '.repeat(column - 1) + drawn;
  });
  return rows;
};
const mainMenu = frame(18, [[5, 'top'], [6, '        -= The main menu =-'], [7, 'separator'], [8, ' README.TXT'], [9, '     To know what is this.'],
  [10, ''], [11, ' CHANGE COLORS'], [12, ' CHANGE FONT'], [13, ''], [14, ' ENTER THE TUTORIAL'],
  [15, '      This is the most interesant'], [16, '      part.'], [17, ''], [18, 'bottom']]);
const themes = frame(22, [[7, 'top'], [8, '   -= Tutorial themes =-'], [9, ''], [10, ' ASSEMBLY'], [11, ' GRAPHICS'], [12, 'bottom']]);
const viewer = (top, first) => ({
  1: first, 2: 'more text',
  24: `Use arrows,(ESC) Exit | Time: 12:00:0${top % 10} | Line: ${String(top).padStart(3)} / 182  | File: readme.txt`,
});

describe('what the live region says', () => {
  const atMain = screen(mainMenu, [[8, 20, 29]]);
  const cases = [
    { name: 'the main menu on entry: its title, the item and its description', before: null, after: atMain,
      says: '-= The main menu =-. README.TXT: To know what is this.' },
    { name: 'the highlight moves to an item without a description', before: atMain,
      after: screen(mainMenu, [[11, 20, 32]]), says: 'CHANGE COLORS' },
    { name: 'an item described on two lines', before: atMain, after: screen(mainMenu, [[14, 20, 37]]),
      says: 'ENTER THE TUTORIAL: This is the most interesant part.' },
    { name: 'the same highlight drawn again says nothing', before: atMain, after: screen(mainMenu, [[8, 20, 29]]), says: '' },
    { name: 'a menu opened over another is the one said', before: atMain,
      after: screen({ ...mainMenu, ...themes }, [[10, 24, 31]]), says: '-= Tutorial themes =-. ASSEMBLY' },
    { name: 'the viewer opened: the file, the position and the top line', before: atMain,
      after: screen(viewer(0, 'WELCOME TO TUVONEL')), says: 'readme.txt, line 0 of 182: WELCOME TO TUVONEL' },
    { name: 'a scroll: the position and the new top line', before: screen(viewer(0, 'WELCOME')),
      after: screen(viewer(20, '  Esc   go back')), says: 'Line 20 of 182: Esc   go back' },
    { name: 'only the clock changed', before: screen(viewer(20, 'x')), after: screen({ ...viewer(20, 'x'), 24: viewer(21, 'x')[24].replace(' 21 ', ' 20 ') }),
      says: '' },
    { name: 'the error stop: its line and the prompt', before: atMain,
      after: screen({ 24: 'File not found in module TUVONEL      at address 1A2B:0010', 25: 'Hit any key to return to system' }),
      says: 'File not found in module TUVONEL      at address 1A2B:0010. Hit any key to return to system' },
    { name: 'the LOADING FONT box comes', before: atMain,
      after: screen({ ...mainMenu, 12: ' '.repeat(32) + '\u2551 LOADING FONT \u2551' }, [[8, 20, 29]]), says: 'Loading font.' },
    { name: 'and goes: the menu again', before: screen({ 13: '\u2551 LOADING FONT \u2551' }), after: atMain,
      says: 'Font loaded. -= The main menu =-. README.TXT: To know what is this.' },
  ];
  for (const c of cases) test(c.name, () => assert.equal(announcementFor(c.before, c.after), c.says));
});

test('copied text keeps no trailing blanks, inner ones stay', () => {
  assert.equal(copiedText('  a  b   \nline two\u00a0 \n\n   '), '  a  b\nline two\n\n');
});

describe('how large the page shows the screen', () => {
  test('whole steps: the pair closest to 4:3 that fits, none below one step', () => {
    const cases = [[[1280, 1024], { width: 720, height: 400 }], [[1920, 1080], { width: 1440, height: 800 }],
      [[3840, 2160], { width: 2160, height: 1600 }], [[700, 500], null]];
    for (const [[across, down], size] of cases) assert.deepEqual(wholeStepSize(across, down), size, `${across}x${down}`);
  });
  test('zoomed: the column in sight as near the middle as the edges allow', () => {
    // 390 CSS pixels showing half of a screen 780 wide: cells 9.75 wide.
    const cases = [[1, 0], [20.5, 0], [30.5, -97.5], [60.5, -390], [80, -390]];
    for (const [column, left] of cases) assert.equal(zoomedLeft(390, 780, column), left, `column ${column}`);
  });
  test('the Zoom key: in a menu zoomed and whole; in the viewer the line starts, their ends, then whole', () => {
    const menu = { menu: { centre: 25 } }, viewer = { viewer: true };
    const cases = [
      // screen, presses, then the key's label, whether zoomed and the column in sight
      ['a menu', menu, 1, 'Whole', true, 25],
      ['a menu', menu, 2, 'Zoom', false, 25],
      ['the viewer', viewer, 1, 'Right', true, 20],
      ['the viewer', viewer, 2, 'Whole', true, 60.5],
      ['the viewer', viewer, 3, 'Zoom', false, 20],
    ];
    for (const [name, state, presses, label, zoomed, column] of cases) {
      const zoom = new ZoomView(new URLSearchParams());
      zoom.follow(state);
      let shown;
      for (let i = 0; i < presses; i++) shown = zoom.press();
      assert.deepEqual([shown, zoom.zoomed, zoom.column], [label, zoomed, column], `${name}, ${presses} presses`);
    }
    const zoom = new ZoomView(new URLSearchParams('zoom=1'));
    zoom.follow(viewer);
    zoom.press();
    assert.ok(zoom.follow(menu) && !zoom.rightHalf, 'back in a menu the highlight is followed again');
  });
});
