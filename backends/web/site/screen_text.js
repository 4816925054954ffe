// The screen's text in the page's document: 25 lines laid exactly over the
// picture's rows, in transparent ink, so that the browser's find-in-page
// finds what the screen shows, a screen reader reads it, and a user can
// select and copy it. The program's pointer keeps the screen: the layer lets
// the pointer through except while text is being selected, which is Shift
// held with a mouse (as in a terminal), or the on-screen Select key on a
// touch screen (the browser's own long press then selects).
export const kRows = 25, kColumns = 80;

// The 2000 cells' text (one UTF-16 unit a cell, row by row) as 25 lines.
export function linesOf(text) {
  const lines = [];
  for (let row = 0; row < kRows; row++) lines.push(text.slice(row * kColumns, (row + 1) * kColumns));
  return lines;
}

// Copied text as the screen shows it: lines without trailing blanks.
export function copiedText(selected) {
  return selected.split('\n').map(line => line.replace(/[ \u00a0]+$/, '')).join('\n');
}

export class ScreenTextLayer {
  #layer;
  #lines = [];
  #box = null;
  selecting = false;

  // `layer`: the element that holds the lines; placed by `placeOver`.
  constructor(layer) {
    this.#layer = layer;
    for (let row = 0; row < kRows; row++) {
      const line = document.createElement('p');
      line.textContent = ' '.repeat(kColumns);
      this.#lines.push(line);
      layer.append(line);
    }
    document.addEventListener('copy', event => {
      const selection = document.getSelection();
      if (!selection || selection.isCollapsed || !layer.contains(selection.anchorNode)) return;
      event.clipboardData.setData('text/plain', copiedText(this.#selectedLines(selection.getRangeAt(0))));
      event.preventDefault();
    });
  }

  // Shows the screen's text: `text` as given by the program, 2000 units.
  show(text) {
    let changed = false;
    linesOf(text).forEach((line, row) => {
      if (this.#lines[row].textContent === line) return;
      this.#lines[row].textContent = line;
      changed = true;
    });
    // A line's width follows its text alone (the size comes with placeOver).
    if (changed) this.#fit();
  }

  // Lays the lines over the screen's box (CSS pixels, as the page places
  // the canvas): each row one cell high, each line stretched to the width.
  placeOver(box) {
    this.#box = box;
    Object.assign(this.#layer.style, {
      left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`,
      fontSize: `${box.height / kRows}px`, lineHeight: `${box.height / kRows}px`,
    });
    this.#fit();
  }

  // The selected part of each line it touches, one line of text each (a
  // browser's own copy puts blank lines between paragraphs).
  #selectedLines(range) {
    const offsetIn = (line, container, offset, otherwise) => {
      if (!line.contains(container)) return otherwise;
      return container === line ? (offset === 0 ? 0 : line.textContent.length) : offset;
    };
    return this.#lines.filter(line => range.intersectsNode(line)).map(line => {
      const from = offsetIn(line, range.startContainer, range.startOffset, 0);
      const to = offsetIn(line, range.endContainer, range.endOffset, line.textContent.length);
      return line.textContent.slice(from, to);
    }).join('\n');
  }

  // Lets the pointer select text on the layer, or gives it back to the
  // program's screen.
  setSelecting(on) {
    if (on === this.selecting) return;
    this.selecting = on;
    this.#layer.classList.toggle('selecting', on);
  }

  // A monospaced font's 80 characters are not exactly the screen's width,
  // and a line with a character from a fallback font differs again: each
  // line is scaled across to fill it.
  #fit() {
    if (!this.#box) return;
    // One layout for all lines: every read before any write.
    for (const line of this.#lines) line.style.transform = '';
    const widths = this.#lines.map(line => line.getBoundingClientRect().width);
    this.#lines.forEach((line, row) => {
      if (widths[row] > 0) line.style.transform = `scaleX(${this.#box.width / widths[row]})`;
    });
  }
}
