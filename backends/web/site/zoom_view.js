// How large the page shows the screen, beyond the largest 4:3 that fits:
// whole steps only (?scale=whole, for crisp strokes on a large monitor, as
// the window's --integer-scale), and the zoom of a phone held upright: 40
// columns across at twice the size, following the highlighted menu item
// (the viewer shows the lines' starts, and pressed again their ends),
// switched by the on-screen Zoom key.
const kPictureWidth = 720, kPictureHeight = 400;

// Whole multiples of the 720x400 dots within `across` x `down` device
// pixels, the pair closest to 4:3 (the largest of equals); null when not
// even one step fits.
export function wholeStepSize(across, down) {
  const mostAcross = Math.floor(across / kPictureWidth), mostDown = Math.floor(down / kPictureHeight);
  let best = null;
  for (let a = 1; a <= mostAcross; a++)
    for (let b = 1; b <= mostDown; b++) {
      const miss = Math.abs(Math.log((kPictureWidth * a) / (kPictureHeight * b) / (4 / 3)));
      if (!best || miss < best.miss - 1e-9 || (miss < best.miss + 1e-9 && a * b > best.a * best.b))
        best = { miss, a, b };
    }
  return best && { width: kPictureWidth * best.a, height: kPictureHeight * best.b };
}

// The column the zoomed view keeps in sight, from describeScreen's state;
// `rightHalf`: the viewer's lines' ends rather than their starts.
export function columnInSight(state, rightHalf = false) {
  if (state?.menu) return state.menu.centre;
  return rightHalf ? 60.5 : 20;  // the middle of columns 41-80, or the starts
}

// Where the zoomed screen's left edge goes (CSS pixels, <= 0) so that
// `column` (1-80) is as near the middle of `roomWidth` as the screen's edges
// allow.
export function zoomedLeft(roomWidth, screenWidth, column) {
  const cell = screenWidth / 80;
  const left = roomWidth / 2 - (column - 0.5) * cell;
  return Math.min(0, Math.max(roomWidth - screenWidth, left));
}

export class ZoomView {
  zoomed = false;
  rightHalf = false;
  column = 20;
  wholeSteps;
  seen = null;

  constructor(params) {
    this.wholeSteps = params.get('scale') === 'whole';
    this.zoomed = params.get('zoom') === '1';
  }

  // The area `fitted` (the page's largest 4:3 in the room) changed as this
  // view asks; `room`, `pixelRatio` as the page measured them.
  adjust(fitted, room, pixelRatio) {
    const css = pixels => pixels / pixelRatio;
    const onDots = at => Math.round(at * pixelRatio) / pixelRatio;
    if (this.zoomed) {
      const width = Math.floor(room.width * 2 * pixelRatio);
      const height = Math.floor((width * 3 + 2) / 4);
      return {
        width, height, cssWidth: css(width), cssHeight: css(height),
        cssLeft: onDots(zoomedLeft(room.width, css(width), this.column)),
        cssTop: onDots(Math.max(0, (room.height - css(height)) / 2)),
      };
    }
    if (this.wholeSteps) {
      const across = Math.floor(room.width * pixelRatio), down = Math.floor(room.height * pixelRatio);
      const size = wholeStepSize(across, down);
      if (!size) return fitted;  // smaller than one step: fitted as without
      return {
        ...size, cssWidth: css(size.width), cssHeight: css(size.height),
        cssLeft: css(Math.floor((across - size.width) / 2)), cssTop: css(Math.floor((down - size.height) / 2)),
      };
    }
    return fitted;
  }

  // The Zoom key: zoomed in; in the viewer again, the right half; then
  // the whole screen. Returns the key's label, or null for the whole screen.
  press() {
    if (!this.zoomed) {
      this.zoomed = true;
      this.rightHalf = false;
    } else if (!this.seen?.menu && !this.rightHalf) {
      this.rightHalf = true;
    } else {
      this.zoomed = this.rightHalf = false;
    }
    this.column = columnInSight(this.seen, this.rightHalf);
    return this.label();
  }

  // What pressing the Zoom key does next.
  label() {
    if (!this.zoomed) return 'Zoom';
    return !this.seen?.menu && !this.rightHalf ? 'Right' : 'Whole';
  }

  // Follows the screen; true when the zoomed view must move.
  follow(state) {
    this.seen = state;
    if (state?.menu) this.rightHalf = false;
    const column = columnInSight(state, this.rightHalf);
    if (column === this.column) return false;
    this.column = column;
    return this.zoomed;
  }
}

// A key of the on-screen row that is the page's, not the program's.
export function addPageKey(row, label, name, press) {
  const button = document.createElement('button');
  button.className = 'page-key';
  button.textContent = label;
  button.setAttribute('aria-label', name);
  button.setAttribute('aria-pressed', 'false');
  button.addEventListener('pointerdown', event => event.preventDefault());
  button.addEventListener('click', () => button.setAttribute('aria-pressed', String(press())));
  row.append(button);
  return button;
}
