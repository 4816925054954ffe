// The page's pointer on a 720x400 screen box: cells from pixels, a mouse as
// itself, a finger as a phone user means it (a tap clicks, a swipe drags, a
// long press is the right button) and never with the mouse cursor.
import { test, mock } from 'node:test';
import assert from 'node:assert/strict';
import { FakeElement } from './fake_dom.mjs';
import { watchPointer } from '../../backends/web/site/pointer_input.js';

const kMove = 0, kPress = 1, kRelease = 2, kWheel = 3, kCancel = 4;

function watched() {
  const element = new FakeElement('canvas');
  const sent = [];
  watchPointer(element, event => sent.push(event));
  return { element, sent };
}
// A cell's middle in the 720x400 box: 9x16 pixels a cell.
const at = (row, column) => ({ clientX: (column - 1) * 9 + 4, clientY: (row - 1) * 16 + 8 });
const mouse = (row, column, button = 0) => ({ pointerType: 'mouse', pointerId: 1, button, ...at(row, column) });
const finger = (row, column, id = 7) => ({ pointerType: 'touch', pointerId: id, button: 0, ...at(row, column) });
// The page sends its point in sixteenths of a cell; the program's pointer
// path takes it to the cell under it, a point past an edge to the edge's.
const cellOf = ({ x, y }) => [Math.min(Math.max(Math.floor(y / 16), 0), 24) + 1, Math.min(Math.max(Math.floor(x / 16), 0), 79) + 1];
const brief = events => events.map(event => [event.kind, event.button, ...cellOf(event)]);

test('pixels map to cells, the edges taken to the screen', () => {
  const { element, sent } = watched();
  const cases = [
    [{ clientX: 0, clientY: 0 }, [1, 1]], [{ clientX: 719, clientY: 399 }, [25, 80]],
    [{ clientX: 9, clientY: 16 }, [2, 2]], [{ clientX: 8, clientY: 15 }, [1, 1]],
    [{ clientX: -50, clientY: 900 }, [25, 1]], [{ clientX: 5000, clientY: -3 }, [1, 80]],
  ];
  for (const [pixel] of cases) element.dispatch('pointermove', { pointerType: 'mouse', ...pixel });
  assert.deepEqual(sent.map(cellOf), cases.map(([, cell]) => cell));
});

test('a mouse click presses and releases where it is, with the mouse cursor', () => {
  const { element, sent } = watched();
  element.dispatch('pointerdown', mouse(8, 30));
  element.dispatch('pointerup', mouse(8, 31));
  element.dispatch('pointerdown', mouse(3, 3, 2));
  element.dispatch('pointerup', mouse(3, 3, 2));
  assert.deepEqual(brief(sent), [[kMove, 0, 8, 30], [kPress, 0, 8, 30], [kRelease, 0, 8, 31],
                                 [kMove, 0, 3, 3], [kPress, 1, 3, 3], [kRelease, 1, 3, 3]]);
  assert.ok(sent.every(e => e.touch === false));
});

test('a finger taps, swipes and long-presses, never as the mouse', () => {
  mock.timers.enable({ apis: ['setTimeout'] });
  try {
    const { element, sent } = watched();
    element.dispatch('pointerdown', finger(8, 30));
    element.dispatch('pointerup', finger(8, 30));
    assert.deepEqual(brief(sent.splice(0)), [[kMove, 0, 8, 30], [kPress, 0, 8, 30], [kMove, 0, 8, 30], [kRelease, 0, 8, 30]]);

    const shaky = { ...finger(8, 30), clientX: finger(8, 30).clientX + 9 };  // a finger that shakes: still a tap
    element.dispatch('pointerdown', finger(8, 30));
    element.dispatch('pointermove', shaky);
    element.dispatch('pointerup', shaky);
    assert.deepEqual(brief(sent.splice(0)), [[kMove, 0, 8, 30], [kPress, 0, 8, 30], [kMove, 0, 8, 30], [kRelease, 0, 8, 30]],
                     'a finger moved less than a swipe taps where it came down');

    element.dispatch('pointerdown', finger(20, 40));
    element.dispatch('pointermove', finger(15, 40));
    element.dispatch('pointerup', finger(10, 40));
    assert.deepEqual(brief(sent.splice(0)), [[kMove, 0, 20, 40], [kPress, 0, 20, 40], [kMove, 0, 15, 40],
                                             [kMove, 0, 10, 40], [kRelease, 0, 10, 40]], 'a swipe drags the text');

    element.dispatch('pointerdown', finger(12, 30));
    mock.timers.tick(499);
    assert.equal(sent.length, 0, 'not yet long');
    mock.timers.tick(1);
    element.dispatch('pointerup', finger(12, 30));
    assert.deepEqual(brief(sent), [[kMove, 0, 12, 30], [kPress, 1, 12, 30], [kRelease, 1, 12, 30]]);
    assert.ok(sent.every(e => e.touch === true), 'a finger shows no mouse cursor');
  } finally {
    mock.timers.reset();
  }
});

test('a second finger changes nothing; a mouse after a finger is a mouse again', () => {
  const { element, sent } = watched();
  element.dispatch('pointerdown', finger(8, 30));
  element.dispatch('pointerdown', finger(2, 2, 8));
  element.dispatch('pointerup', finger(2, 2, 8));
  element.dispatch('pointerup', finger(8, 30));
  assert.deepEqual(brief(sent.splice(0)).map(([, , row, column]) => [row, column]), [[8, 30], [8, 30], [8, 30], [8, 30]]);
  element.dispatch('pointermove', mouse(4, 4));
  assert.equal(sent.at(-1).touch, false);
});

test('the wheel: a notch is a step, 100 pixels or three lines, small deltas adding up', () => {
  const { element, sent } = watched();
  let time = 0;
  const wheel = (deltaY, deltaMode = 0) => element.dispatch('wheel', { deltaY, deltaMode, timeStamp: (time += 10), ...at(10, 10) });
  wheel(3, 1);  // three lines: one notch
  wheel(30);
  assert.equal(sent.length, 1);
  wheel(70);    // 100 pixels: a notch
  wheel(-100);  // a notch up
  wheel(-400);  // four notches up, in one event
  assert.deepEqual(sent.map(e => e.wheel), [1, 1, -1, -4]);
  assert.ok(sent.every(e => e.kind === kWheel && cellOf(e)[0] === 10 && cellOf(e)[1] === 10));
});

test('a gesture the browser takes is a cancel, choosing nothing', () => {
  const { element, sent } = watched();
  element.dispatch('pointerdown', finger(20, 40));
  element.dispatch('pointermove', finger(15, 40));
  element.dispatch('pointercancel', finger(15, 40));
  assert.deepEqual(brief(sent).at(-1), [kCancel, 0, 20, 40]);
  assert.ok(!sent.some(e => e.kind === kRelease), 'no release: nothing is chosen');
});
