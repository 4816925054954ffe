// Wheel events to notches, one notch being the program's wheel step (three
// lines in the viewer). Browsers give a notch in different units: Chromium
// 100 pixels, Firefox three lines, some a page; a touchpad sends small pixel
// deltas that add up to notches as the fingers move. A pause forgets the
// part of a notch left over, and one event moves a few notches at most, so
// a huge delta cannot keep the program scrolling for seconds.
export const kNotchPixels = 100;
export const kNotchLines = 3;
export const kMostNotchesAnEvent = 8;
const kForgetAfter = 600;  // milliseconds without wheel events

const DOM_DELTA_PIXEL = 0, DOM_DELTA_LINE = 1;

export class WheelNotches {
  #part = 0;     // notches not yet whole, signed (+ toward the user)
  #last = -Infinity;

  // The whole notches `deltaY` (in `deltaMode`'s unit) completes at `time`
  // (milliseconds), + toward the user.
  add(deltaY, deltaMode, time) {
    if (!Number.isFinite(deltaY)) return 0;
    if (time - this.#last > kForgetAfter) this.#part = 0;
    this.#last = time;
    const notches = deltaMode === DOM_DELTA_PIXEL ? deltaY / kNotchPixels
      : deltaMode === DOM_DELTA_LINE ? deltaY / kNotchLines : Math.sign(deltaY);
    const sum = this.#part + notches;
    // Ten deltas of a tenth of a notch make a notch, rounding or not.
    const whole = Math.trunc(sum + Math.sign(sum) * 1e-9);
    if (Math.abs(whole) > kMostNotchesAnEvent) {
      this.#part = 0;
      return Math.sign(whole) * kMostNotchesAnEvent;
    }
    this.#part = sum - whole;
    return whole;
  }
}
