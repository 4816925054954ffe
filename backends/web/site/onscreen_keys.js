// The keys a phone lacks, in a row below the screen (a column beside it in
// landscape): Esc, Up, Down, PgUp, PgDn and Return, typed into the program
// as real keys are. Shown where the pointer is coarse or cannot hover (a
// touch screen), or with ?keys=1; ?keys=0 hides them.
const kKeys = [
  { label: 'Esc', code: 'Escape' },
  { label: '\u2191', code: 'ArrowUp', name: 'Up' },
  { label: '\u2193', code: 'ArrowDown', name: 'Down' },
  { label: 'PgUp', code: 'PageUp' },
  { label: 'PgDn', code: 'PageDown' },
  { label: 'Return', code: 'Enter' },
];

export function keyRowWanted(params) {
  if (params.has('keys')) return params.get('keys') !== '0';
  return matchMedia('(pointer: coarse)').matches || matchMedia('(hover: none)').matches;
}

// Fills `row` with the keys; each press goes to `press` with the key's
// KeyboardEvent code.
export function makeKeyRow(row, press) {
  for (const key of kKeys) {
    const button = document.createElement('button');
    button.textContent = key.label;
    button.dataset.code = key.code;
    button.setAttribute('aria-label', key.name ?? key.label);
    // On the press, not the click: no delay, and the screen keeps the focus.
    button.addEventListener('pointerdown', event => {
      event.preventDefault();
      press(key.code);
    });
    button.addEventListener('click', event => {
      if (event.detail === 0) press(key.code);  // from the keyboard or a switch device
    });
    row.append(button);
  }
  row.hidden = false;
}

// The room the screen has in a window of `width` x `height` CSS pixels with
// the key row shown: below the screen when the window stands upright,
// beside it when it lies on its side.
export function roomBesideKeys(row, width, height) {
  if (row.hidden) return { width, height };
  return width > height ? { width: width - row.offsetWidth, height } : { width, height: height - row.offsetHeight };
}
