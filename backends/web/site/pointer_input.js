// The pointer on the shown screen, where the program's pointer path takes
// it to a text cell. A mouse or a pen acts as itself; a finger as a phone
// user means it: a tap is a click, a swipe drags the text, a long press is
// the right button; a wheel notch is one wheel step (wheel_notches.js).
// Events go to `send` as { kind, button, x, y, wheel, touch }: kind 0 a
// move, 1 a press, 2 a release, 3 wheel steps (wheel + toward the user), 4
// a cancel (the button is up, choosing nothing: the browser or the system
// took the gesture); button 0 left, 1 right; x and y the point on the
// screen in sixteenths of a cell (outside it past its edges); touch true
// for a finger.
import { WheelNotches } from './wheel_notches.js';

const kMove = 0, kPress = 1, kRelease = 2, kWheel = 3, kCancel = 4;
const kLongPress = 500;     // milliseconds held still for the right button
const kSwipeStart = 10;     // CSS pixels a finger moves before it drags
const kSubcells = 16;       // a point's steps across and down a cell

export function watchPointer(element, send) {
  const cellAt = event => {
    const box = element.getBoundingClientRect();
    const along = (at, start, size, cells) => Math.floor(((at - start) / size) * cells * kSubcells);
    return { x: along(event.clientX, box.left, box.width, 80), y: along(event.clientY, box.top, box.height, 25) };
  };
  let touching = false;  // the events come from a finger
  const emit = (kind, cell, button = 0, wheel = 0) => send({ kind, button, wheel, touch: touching, ...cell });

  // The finger being followed: where it came down, whether it drags yet,
  // and the long press that may still turn it into the right button.
  let touch = null;
  element.addEventListener('pointerdown', event => {
    event.preventDefault();
    touching = event.pointerType === 'touch';
    element.setPointerCapture?.(event.pointerId);
    const cell = cellAt(event);
    if (event.pointerType !== 'touch') {
      if (event.button !== 0 && event.button !== 2) return;
      emit(kMove, cell);
      emit(kPress, cell, event.button === 0 ? 0 : 1);
      return;
    }
    if (touch) return;  // a second finger changes nothing
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, cell, dragging: false, long: false };
    touch.timer = setTimeout(() => {
      touch.long = true;
      emit(kMove, touch.cell);
      emit(kPress, touch.cell, 1);
      emit(kRelease, touch.cell, 1);
    }, kLongPress);
  });
  element.addEventListener('pointermove', event => {
    if (!touch) touching = event.pointerType === 'touch';
    const cell = cellAt(event);
    if (event.pointerType !== 'touch') return emit(kMove, cell);
    if (!touch || touch.id !== event.pointerId || touch.long) return;
    if (!touch.dragging && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) < kSwipeStart) return;
    if (!touch.dragging) {
      clearTimeout(touch.timer);
      touch.dragging = true;
      emit(kMove, touch.cell);
      emit(kPress, touch.cell);
    }
    emit(kMove, cell);
  });
  const lift = event => {
    const cell = cellAt(event);
    if (event.pointerType !== 'touch') {
      if (event.button === 0 || event.button === 2) emit(kRelease, cell, event.button === 0 ? 0 : 1);
      return;
    }
    if (!touch || touch.id !== event.pointerId) return;
    clearTimeout(touch.timer);
    if (!touch.long) {
      if (!touch.dragging) {  // a tap: a click where the finger came down
        emit(kMove, touch.cell);
        emit(kPress, touch.cell);
      }
      emit(kMove, touch.dragging ? cell : touch.cell);
      emit(kRelease, touch.dragging ? cell : touch.cell);
    }
    touch = null;
  };
  element.addEventListener('pointerup', lift);
  element.addEventListener('pointercancel', event => {
    if (event.pointerType !== 'touch') {
      for (const button of [0, 1]) emit(kCancel, cellAt(event), button);
      return;
    }
    if (!touch || touch.id !== event.pointerId) return;
    clearTimeout(touch.timer);
    if (touch.dragging) emit(kCancel, touch.cell);
    touch = null;
  });
  element.addEventListener('contextmenu', event => event.preventDefault());

  const notches = new WheelNotches();
  element.addEventListener('wheel', event => {
    event.preventDefault();
    touching = false;
    const steps = notches.add(event.deltaY, event.deltaMode, event.timeStamp);
    if (steps !== 0) emit(kWheel, cellAt(event), 0, steps);
  }, { passive: false });
}
