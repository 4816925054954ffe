// What changed on the screen, in words, for a screen reader: the
// highlighted menu item and its description when the highlight moves, the
// menu's title on entry, the viewer's file, top line and position after a
// scroll, the error stop's line, and the LOADING FONT box coming and going.
// Read from the screen's text and attributes as a user sees them: frames of
// double lines, the highlight as the cells of a frame line in other colours
// than its frame, the viewer as its status line.
import { kColumns, kRows, linesOf } from './screen_text.js';

const kTop = '\u2554', kTopRight = '\u2557', kSide = '\u2551', kBottom = '\u255a', kAcross = '\u2550';
const kViewerStatus = /^Use arrows,\(ESC\) Exit \| Time: .{8} \| Line: +(\d+) +\/ +(\d+) +\| File: +(\S+)/;
const kErrorLine = /\S.* in module .*at address.*/;

// The frames on the screen: their rows (top border to bottom border) and
// columns (left side to right side).
function framesOf(lines) {
  const frames = [];
  for (let row = 0; row < kRows; row++) {
    for (let left = lines[row].indexOf(kTop); left !== -1; left = lines[row].indexOf(kTop, left + 1)) {
      let right = left + 1;
      while (right < kColumns && lines[row][right] === kAcross) right++;
      if (right === left + 1 || lines[row][right] !== kTopRight) continue;
      let bottom = row + 1;
      while (bottom < kRows && lines[bottom][left] === kSide && lines[bottom][right] === kSide) bottom++;
      if (bottom < kRows && lines[bottom][left] === kBottom) frames.push({ top: row, bottom, left, right });
    }
  }
  return frames;
}

const inside = (lines, frame, row) => lines[row].slice(frame.left + 1, frame.right);
const isText = (lines, frame, row) => lines[row][frame.left] === kSide && inside(lines, frame, row).trim() !== '';
const indent = text => text.length - text.trimStart().length;

// A frame's menu: its title (its first text line) and the highlighted item
// with the lines that describe it (the lines below it, indented deeper,
// up to the next blank line or item).
function menuOf(lines, attributes, frame) {
  let highlight = null;
  for (let row = frame.top + 1; row < frame.bottom && !highlight; row++) {
    const border = attributes[row * kColumns + frame.left];
    let words = '';
    for (let column = frame.left + 1; column < frame.right; column++)
      if (attributes[row * kColumns + column] !== border) words += lines[row][column];
    if (words.trim() !== '') highlight = { row, item: words.trim() };
  }
  if (!highlight) return null;
  let title = '';
  for (let row = frame.top + 1; row < frame.bottom && !title; row++)
    if (isText(lines, frame, row)) title = inside(lines, frame, row).trim();
  const description = [];
  const itemIndent = indent(inside(lines, frame, highlight.row));
  for (let row = highlight.row + 1; row < frame.bottom && isText(lines, frame, row); row++) {
    const text = inside(lines, frame, row);
    if (indent(text) <= itemIndent) break;
    description.push(text.trim());
  }
  return { title: title === highlight.item ? '' : title, item: highlight.item, description: description.join(' '),
    at: `${frame.top},${frame.left}`, centre: Math.round((frame.left + frame.right) / 2) + 1 };
}

// What a screen reader is told about the screen `text` (2000 units) with
// its `attributes` (2000 bytes).
export function describeScreen(text, attributes) {
  const lines = linesOf(text);
  const state = { viewer: null, menu: null, error: null, loadingFont: lines.some(line => line.includes(' LOADING FONT ')) };
  const status = lines[23].trim().match(kViewerStatus);
  if (status) {
    const firstShown = lines.slice(0, 23).find(line => line.trim() !== '') ?? '';
    state.viewer = { top: +status[1], last: +status[2], file: status[3], line: firstShown.trim() };
    return state;
  }
  const errorLine = lines.find(line => kErrorLine.test(line));
  if (errorLine) {
    const prompt = lines.find(line => line.includes('Hit any key'));
    state.error = [errorLine.trim(), prompt?.trim()].filter(Boolean).join('. ');
    return state;
  }
  // The menu on top is the last one opened: the frame found last whose
  // highlight is shown, nested menus lying further down and right.
  const menus = framesOf(lines).map(frame => menuOf(lines, attributes, frame)).filter(Boolean);
  state.menu = menus.at(-1) ?? null;
  return state;
}

// The words for the change from `before` to `after` (describeScreen's), or
// '' when nothing worth saying changed.
export function announcementFor(before, after) {
  const said = [];
  if (after.loadingFont && !before?.loadingFont) said.push('Loading font.');
  if (!after.loadingFont && before?.loadingFont) said.push('Font loaded.');
  if (after.error && after.error !== before?.error) said.push(after.error);
  const { viewer, menu } = after;
  if (viewer) {
    const was = before?.viewer;
    const where = `line ${viewer.top} of ${viewer.last}`;
    if (!was || was.file !== viewer.file) said.push(`${viewer.file}, ${where}: ${viewer.line}`);
    else if (was.top !== viewer.top) said.push(`${where[0].toUpperCase()}${where.slice(1)}: ${viewer.line}`);
  }
  if (menu) {
    const was = before?.menu;
    const entered = !was || was.at !== menu.at || was.title !== menu.title;
    const item = [menu.item, menu.description].filter(Boolean).join(': ');
    if (entered) said.push([menu.title, item].filter(Boolean).join('. '));
    else if (was.item !== menu.item) said.push(item);
  }
  return said.join(' ');
}

// The polite live region, told at most once in `interval` milliseconds:
// holding a key down says where it stopped, not every step on the way.
export class LiveRegion {
  #region;
  #interval;
  #said = null;     // the state last announced
  #latest = null;   // the newest state, not yet announced
  #timer = null;
  #lastTold = -Infinity;

  constructor(region, interval = 400) {
    this.#region = region;
    this.#interval = interval;
  }

  // A change waits to be said.
  get pending() { return this.#timer !== null; }

  // Takes the screen as describeScreen saw it.
  follow(state) {
    this.#latest = state;
    if (this.#timer !== null) return;
    const wait = Math.max(0, this.#lastTold + this.#interval - performance.now());
    this.#timer = setTimeout(() => this.#tell(), wait);
  }

  #tell() {
    this.#timer = null;
    this.#lastTold = performance.now();
    const words = announcementFor(this.#said, this.#latest);
    this.#said = this.#latest;
    if (words) this.#region.textContent = words;
  }
}
