// The browser host: runs tuvonel.wasm on the page's canvas. The program's
// waits are its one import that yields (`wait`): Asyncify unwinds the wasm
// stack there, the page awaits a key, a timer or an animation frame, and the
// stack is rewound to carry on (opening a library file that has not arrived
// yet yields the same way). Nothing runs while the program waits for a
// key with nothing on the screen to change.
//
// Test hooks in the address: ?clock=HH:MM:SS fixes the time of day, and
// ?without=NAME (repeatable) leaves that file out of the library.
import { ProcessExit, WasiFiles } from './wasi_files.js';
import { loadArchive } from './library_archive.js';
import { keyRowWanted, makeKeyRow, roomBesideKeys } from './onscreen_keys.js';
import { watchPointer } from './pointer_input.js';
import { ScreenTextLayer } from './screen_text.js';
import { LiveRegion, describeScreen } from './live_region.js';
import { ZoomView, addPageKey } from './zoom_view.js';
import { setUpFinding } from './find_links.js';

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');  // the VGA's 720x400 dots
const shown = document.getElementById('shown');    // what the page shows of them
const endedLine = document.getElementById('ended');
const keyRow = document.getElementById('keys');        // on-screen keys for a touch screen
const context = canvas.getContext('2d', { alpha: false });
const picture = new ImageData(720, 400);
const shownContext = shown.getContext('2d', { alpha: false });
const textLayer = new ScreenTextLayer(document.getElementById('screen-text'));
const liveRegion = new LiveRegion(document.getElementById('announced'));
const zoom = new ZoomView(params);
let zoomKey = null;  // says what it does next: Zoom, Right (the viewer's line ends), Whole

// What tests and benchmarks read: the state of the run and counts of frames.
// Times are the page's (milliseconds since it was opened).
const status = (window.tuvonel = {
  state: 'loading', exitCode: null,
  framesShown: 0, firstShown: null, lastShown: 0, runsStarted: 0, beepsSounded: 0, openingsWaited: 0,
  waitingForKey: false, firstKeyWait: null,  // the program sleeping until a key, and when it first did
});

// --- the screen, 4:3 like a monitor ---------------------------------------------
// The largest 4:3 area of `availableWidth` x `availableHeight` CSS pixels,
// centred, worked in device pixels so the program's sharp scaler fills it
// pixel for pixel: `width`/`height` in device pixels; `cssLeft`, `cssTop`,
// `cssWidth`, `cssHeight` where the canvas goes, on whole device pixels so
// the browser does not resample it.
function screenAreaFor(availableWidth, availableHeight, pixelRatio = devicePixelRatio) {
  const across = Math.max(1, Math.floor(availableWidth * pixelRatio));
  const down = Math.max(1, Math.floor(availableHeight * pixelRatio));
  // Rounded to the nearest pixel, as the window does: 4:3 within one pixel.
  const [width, height] = across * 3 <= down * 4
    ? [across, Math.min(down, Math.floor((across * 3 + 2) / 4))]
    : [Math.min(across, Math.floor((down * 4 + 1) / 3)), down];
  const css = pixels => pixels / pixelRatio;
  return {
    width, height, cssWidth: css(width), cssHeight: css(height),
    cssLeft: css(Math.floor((across - width) / 2)), cssTop: css(Math.floor((down - height) / 2)),
  };
}

let screenArea = null;
function fitScreen() {
  const room = roomBesideKeys(keyRow, innerWidth, innerHeight);
  screenArea = zoom.adjust(screenAreaFor(room.width, room.height), room, devicePixelRatio);
  Object.assign(shown.style, {
    left: `${screenArea.cssLeft}px`, top: `${screenArea.cssTop}px`,
    width: `${screenArea.cssWidth}px`, height: `${screenArea.cssHeight}px`,
  });
  textLayer.placeOver({ left: screenArea.cssLeft, top: screenArea.cssTop, width: screenArea.cssWidth, height: screenArea.cssHeight });
  shown.parentElement.classList.add('placed');
  placeEndedLine();
  finding.placePanel(screenArea, room.width, room.height);
  if (wakeOnKey) wakeOnKey();  // the program draws again at the new size
}
// The ended line across the middle of the (then blank) screen, where no
// on-screen key is.
function placeEndedLine() {
  const left = Math.max(0, screenArea.cssLeft), right = Math.min(innerWidth, screenArea.cssLeft + screenArea.cssWidth);
  Object.assign(endedLine.style, {
    left: `${left}px`, width: `${right - left}px`,
    top: `${screenArea.cssTop + screenArea.cssHeight / 2}px`, transform: 'translateY(-50%)',
  });
}
function screenSize(into) {
  new Int32Array(memory().buffer, into, 2).set([screenArea.width, screenArea.height]);
}
addEventListener('resize', fitScreen);
// A change of pixel density (zoom, another monitor) need not resize the page.
function followPixelRatio() {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
    fitScreen();
    followPixelRatio();
  }, { once: true });
}
followPixelRatio();

// --- the bell ----------------------------------------------------------------
// One AudioContext, made at the first beep and suspended whenever no beep
// is sounding: a running context keeps the browser's audio thread busy
// for as long as the page is open.
let audio = null, sounding = 0;
function beep() {
  // No sound before the first key or click: browsers allow none.
  if (!window.AudioContext || !navigator.userActivation?.hasBeenActive) return;
  audio ??= new AudioContext();
  audio.resume();
  const tone = audio.createOscillator(), level = audio.createGain();
  tone.type = 'square';
  tone.frequency.value = 896;
  level.gain.value = 0.1;
  tone.connect(level).connect(audio.destination);
  tone.onended = () => {
    tone.disconnect();
    status.beepsSounded++;
    if (--sounding === 0) audio.suspend();
  };
  sounding++;
  tone.start();
  tone.stop(audio.currentTime + 0.12);
}
Object.defineProperty(status, 'audioState', { get: () => audio?.state ?? 'none' });
Object.defineProperty(status, 'announcing', { get: () => liveRegion.pending });

// --- time ----------------------------------------------------------------------
const fixedClock = params.get('clock')?.match(/^(\d\d):(\d\d):(\d\d)$/);
function localTime(into) {
  const parts = new Int32Array(memory().buffer, into, 4);
  if (fixedClock) {
    parts.set([+fixedClock[1], +fixedClock[2], +fixedClock[3], 0]);
    return;
  }
  const now = new Date();
  parts.set([now.getHours(), now.getMinutes(), now.getSeconds(), Math.floor(now.getMilliseconds() / 10)]);
}

// --- the run ---------------------------------------------------------------------
let instance = null;
const memory = () => instance.exports.memory;
let wakeOnKey = null;      // resolves the wait in progress when a key is typed or the page resized
let pending = null;        // the promise the unwound program waits on
let rewinding = false;

// Until the first animation frame at or after `target` (so the screen is
// painted as the program goes on), for short waits; a timer for long ones.
function waitUntil(target, untilKey) {
  return new Promise(resolve => {
    let timer = null, frame = null;
    const done = () => {
      if (timer !== null) clearTimeout(timer);
      if (frame !== null) cancelAnimationFrame(frame);
      wakeOnKey = null;
      status.waitingForKey = false;
      resolve();
    };
    if (untilKey) wakeOnKey = done;
    status.waitingForKey = untilKey && target === Infinity;
    if (status.waitingForKey) {
      status.firstKeyWait ??= performance.now();
      library.want();
    }
    if (target === Infinity) return;
    const delay = target - performance.now();
    if (delay > 50) {
      timer = setTimeout(done, delay);
    } else {
      const onFrame = time => (performance.now() >= target ? done() : (frame = requestAnimationFrame(onFrame)));
      frame = requestAnimationFrame(onFrame);
      // A browser may hold animation frames back (a hidden page, a starved
      // renderer): a timer a little after the target goes on without them.
      timer = setTimeout(done, Math.max(0, delay) + 250);
    }
  });
}

function wait(milliseconds, untilKey) {
  const exports = instance.exports;
  if (rewinding) {
    exports.asyncify_stop_rewind();
    rewinding = false;
    return;
  }
  const target = milliseconds < 0 ? Infinity : performance.now() + milliseconds;
  pending = waitUntil(target, untilKey !== 0);
  exports.asyncify_start_unwind(asyncifyData);
}

let asyncifyData = 0;
function setAsyncifyData(area) { asyncifyData = area; }

// Keys typed since the program last looked, as KeyboardEvent code, character
// and Shift; the program maps them to BIOS keys.
let typed = [];
function nextKey(code, details) {
  const key = typed.shift();
  if (!key) return 0;
  const area = new Uint8Array(memory().buffer, code, 32);
  area.fill(0);
  area.set(new TextEncoder().encode(key.code.slice(0, 31)));
  new Int32Array(memory().buffer, details, 2).set([key.character, key.shift ? 1 : 0]);
  return 1;
}

// What the pointer did since the program last looked, at points of the screen.
let pointed = [];
function nextPointer(details) {
  const event = pointed.shift();
  if (!event) return 0;
  new Int32Array(memory().buffer, details, 6)
    .set([event.kind, event.button, event.x, event.y, event.wheel, event.touch ? 1 : 0]);
  return 1;
}
watchPointer(shown, event => {
  if (status.state !== 'running') return;
  if (pointed.length < 64) pointed.push(event);
  if (wakeOnKey) wakeOnKey();
});

// The screen's text and attributes, 2000 cells each, when they changed.
function screenText(text, attributes) {
  const cells = new TextDecoder('utf-16le').decode(new Uint16Array(memory().buffer, text, 2000));
  const colours = new Uint8Array(memory().buffer, attributes, 2000).slice();
  const seen = describeScreen(cells, colours);
  textLayer.show(cells);
  liveRegion.follow(seen);
  if (zoom.follow(seen)) fitScreen();
  if (zoomKey) zoomKey.textContent = zoom.label();
}

// Requests for the program's host from the page: addresses and searches.
const requests = [];
const finding = setUpFinding(document.getElementById('find'), shown, text => {
  requests.push(text);
  if (wakeOnKey) wakeOnKey();
});
const textAt = (at, length) => new TextDecoder().decode(new Uint8Array(memory().buffer, at, length));
function nextRequest(into, size) {
  const request = requests.shift();
  if (request === undefined) return 0;
  const bytes = new TextEncoder().encode(request).slice(0, size);
  new Uint8Array(memory().buffer, into, bytes.length).set(bytes);
  return bytes.length;
}

function show(pixels, scaled, width, height, top, bottom) {
  picture.data.set(new Uint8ClampedArray(memory().buffer, pixels, 720 * 400 * 4));
  context.putImageData(picture, 0, 0);
  if (shown.width !== width || shown.height !== height) [shown.width, shown.height] = [width, height];
  if (top <= bottom) {
    const rows = new ImageData(new Uint8ClampedArray(memory().buffer, scaled + top * width * 4, (bottom - top + 1) * width * 4), width);
    shownContext.putImageData(rows, 0, top);
  }
  status.framesShown++;
  status.lastShown = performance.now();
  status.firstShown ??= status.lastShown;
}

// --- the library ---------------------------------------------------------------
// The start font comes in its own small archive with the program; the rest
// of the library arrives while it runs. Its names are known from the start
// (library-names.txt), so the folder lists them at once, and opening one
// that has not arrived waits for it.
async function loadLibrary() {
  const [start, names] = await Promise.all([
    loadArchive('start.tar.gz'),
    fetch('library-names.txt').then(response => {
      if (!response.ok) throw new Error(`library-names.txt could not be fetched: ${response.status} ${response.statusText}`);
      return response.text();
    }),
  ]);
  const left = name => !params.getAll('without').some(missing => missing.toLowerCase() === name.toLowerCase());
  const files = new Map([...start].filter(([name]) => left(name)));
  const arriving = new Set(names.split('\n').filter(name => name !== '' && !files.has(name) && left(name)));
  // The rest is asked for once the program first waits for a key, or sooner
  // when something needs a file of it: until then the link is the first
  // screen's.
  let want;
  const wanted = new Promise(resolve => { want = resolve; });
  const arrived = wanted.then(() => loadArchive('library.tar.gz')).then(rest => {
    for (const name of arriving) if (rest.has(name)) files.set(name, rest.get(name));
    arriving.clear();
  });
  // Settles only if the library fails to arrive.
  const failed = arrived.then(() => new Promise(() => {}));
  arrived.catch(() => {});
  return { files, arriving, arrived, failed, want };
}

// Opening or asking after a file that has not arrived waits for the library:
// the call unwinds the program like `wait`, and is made again once it is in.
function waitingForTheLibrary(wasi, library, call) {
  return (fd, flags, path, length, ...rest) => {
    if (rewinding) {
      instance.exports.asyncify_stop_rewind();
      rewinding = false;
    } else if (library.arriving.has(wasi.nameAt(path, length))) {
      status.openingsWaited++;
      library.want();
      pending = library.arrived;
      instance.exports.asyncify_start_unwind(asyncifyData);
      return 0;
    }
    return call(fd, flags, path, length, ...rest);
  };
}

async function runOnce(module, library) {
  const wasi = new WasiFiles(library.files, { arriving: library.arriving, onOutput: (fd, text) => console.log(text) });
  const files = wasi.imports();
  for (const name of ['path_open', 'path_filestat_get']) files[name] = waitingForTheLibrary(wasi, library, files[name]);
  instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: files,
    tuvonel: {
      wait, show, screenText, screenSize, bell: beep, localTime, setAsyncifyData, nextKey, nextPointer, nextRequest,
      foundHits: (at, length) => finding.foundHits(textAt(at, length)),
      placeRefused: (at, length) => finding.placeRefused(textAt(at, length)),
      placeShown: (at, length) => finding.placeShown(textAt(at, length)),
    },
  });
  wasi.memory = memory();
  const exports = instance.exports;
  typed = [];
  pending = null;
  rewinding = false;
  pointed = [];
  status.state = 'running';
  status.exitCode = null;
  endedLine.hidden = true;
  try {
    for (;;) {
      exports._start();
      if (!pending) break;
      exports.asyncify_stop_unwind();
      const waited = pending;
      pending = null;
      await Promise.race([waited, library.failed]);
      rewinding = true;
      exports.asyncify_start_rewind(asyncifyData);
    }
  } catch (e) {
    if (!(e instanceof ProcessExit)) throw e;
    status.exitCode = e.code;
  }
  status.state = 'ended';
  showEndedLine();
}

// Keys for the program; the browser keeps Ctrl, Alt and Meta combinations
// and F5, F11 and F12, which the program does not need.
const browserKeys = new Set(['F5', 'F11', 'F12']);
function onKey(event) {
  if (status.state === 'ended') {
    if (event.key === 'Enter') {
      event.preventDefault();
      start();
    }
    return;
  }
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLButtonElement) return;  // the search field's
  if (status.state !== 'running' || event.ctrlKey || event.altKey || event.metaKey || browserKeys.has(event.code)) return;
  event.preventDefault();  // the program's key: no scrolling or typing into the page
  const character = [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
  // With NumLock off the keypad's keys are the grey keys they double
  // ("Numpad8" as "ArrowUp"): their key names are those keys' codes.
  const code = event.code.startsWith('Numpad') && !character && event.code !== 'NumpadEnter' ? event.key : event.code;
  typed.push({ code, character, shift: event.shiftKey });
  if (wakeOnKey) wakeOnKey();
}
addEventListener('keydown', onKey);
// The on-screen keys take the same way as the keyboard's.
if (keyRowWanted(params)) {
  makeKeyRow(keyRow, code => onKey({
    code, key: code, shiftKey: false, ctrlKey: false, altKey: false, metaKey: false, preventDefault() {},
  }));
}

// Shift held with a mouse selects the screen's text instead of pointing;
// on a touch screen the Select key does, and Zoom shows half the columns.
const selectWithShift = event => textLayer.setSelecting(event.shiftKey || selectKeyOn);
let selectKeyOn = false;
for (const type of ['keydown', 'keyup']) addEventListener(type, event => event.key === 'Shift' && selectWithShift(event));
addEventListener('pointermove', event => event.pointerType === 'mouse' && selectWithShift(event));
if (!keyRow.hidden) {
  addPageKey(keyRow, 'Select', 'Select text', () => {
    selectKeyOn = !selectKeyOn;
    textLayer.setSelecting(selectKeyOn);
    return selectKeyOn;
  });
  zoomKey = addPageKey(keyRow, 'Zoom', 'Zoom', () => {
    zoomKey.textContent = zoom.press();
    fitScreen();
    return zoom.zoomed;
  });
  zoomKey.setAttribute('aria-pressed', String(zoom.zoomed));
  zoomKey.textContent = zoom.label();
}

function fail(error) {
  console.error(error.stack);
  const started = status.framesShown > 0;
  status.state = 'failed';
  wakeOnKey = null;
  endedLine.textContent = `Tuvonel ${started ? 'stopped' : 'could not start'}: ${error.message}`;
  showEndedLine();
}

// One run at a time: the state changes before anything is awaited, so a
// second Return in the same task finds the program starting.
let module = null, library = null;
function start() {
  if (status.state !== 'ended' && status.state !== 'loaded') return;
  status.state = 'starting';
  status.runsStarted++;
  runOnce(module, library).catch(fail);
}
fitScreen();
// A click on the line starts the program again only when its press, too,
// began on the line after it appeared: the tap that ended the program (the
// on-screen Esc acts on the press) must not start it again with its click.
let endedLineShownAt = Infinity, pressedOnEndedLine = false;
function showEndedLine() {
  endedLine.hidden = false;
  endedLineShownAt = performance.now();
  pressedOnEndedLine = false;
  placeEndedLine();
}
endedLine.addEventListener('pointerdown', event => { pressedOnEndedLine = event.timeStamp >= endedLineShownAt; });
endedLine.addEventListener('click', () => {
  if (pressedOnEndedLine) start();
  pressedOnEndedLine = false;
});

async function boot() {
  const [compiled, files] = await Promise.all([WebAssembly.compileStreaming(fetch('tuvonel.wasm')), loadLibrary()]);
  module = compiled;
  library = files;
  library.failed.catch(fail);
  library.arrived.then(keepForOffline, () => {});
  status.state = 'loaded';
  shown.focus();
  start();
}
boot().catch(fail);
// Keeps the site for starting offline (browsers allow it over https and on
// localhost only). The worker fetches the whole site again, so it starts
// once the library is in, not while the first screen needs the link.
function keepForOffline() {
  navigator.serviceWorker?.register('service_worker.js').catch(error => console.warn(`No offline start: ${error.message}`));
}
