// The browser host: runs tuvonel.wasm on the page's canvas. The program's
// waits are its one import that yields (`wait`): Asyncify unwinds the wasm
// stack there, the page awaits a key, a timer or an animation frame, and the
// stack is rewound to carry on. Nothing runs while the program waits for a
// key with nothing on the screen to change.
//
// Test hooks in the address: ?clock=HH:MM:SS fixes the time of day, and
// ?without=NAME (repeatable) leaves that file out of the library.
import { ProcessExit, WasiFiles } from './wasi_files.js';
import { loadLibrary } from './library_archive.js';
import { keyRowWanted, makeKeyRow, roomBesideKeys } from './onscreen_keys.js';
import { watchPointer } from './pointer_input.js';

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');  // the VGA's 720x400 dots
const shown = document.getElementById('shown');    // what the page shows of them
const endedLine = document.getElementById('ended');
const keyRow = document.getElementById('keys');        // on-screen keys for a touch screen
const context = canvas.getContext('2d', { alpha: false });
const picture = new ImageData(720, 400);

// What tests and benchmarks read: the state of the run and counts of frames.
// Times are the page's (milliseconds since it was opened).
const status = (window.tuvonel = {
  state: 'loading', exitCode: null,
  framesShown: 0, firstShown: null, lastShown: 0,
  waitingForKey: false, firstKeyWait: null,  // the program sleeping until a key, and when it first did
});

// --- the screen, 4:3 like a monitor, grown by whole steps -------------------
// As in the window: the dots are enlarged by whole factors with nearest
// neighbours to at least the shown size in device pixels, and the browser
// smooths that down to the 4:3 area, so only a dot's edge is ever blended.
function fitScreen() {
  const { width: roomWidth, height: roomHeight } = roomBesideKeys(keyRow, innerWidth, innerHeight);
  const scale = Math.max(1, Math.floor(Math.min(roomWidth / 720, roomHeight / 540)));
  const shrink = Math.min(1, roomWidth / 720, roomHeight / 540);
  const width = 720 * scale * shrink, height = 540 * scale * shrink;
  shown.style.width = `${width}px`;
  shown.style.height = `${height}px`;
  shown.width = 720 * Math.ceil((width * devicePixelRatio) / 720);
  shown.height = 400 * Math.ceil((height * devicePixelRatio) / 400);
  paint();
}
function paint() {
  const stage = shown.getContext('2d', { alpha: false });
  stage.imageSmoothingEnabled = false;
  stage.drawImage(canvas, 0, 0, shown.width, shown.height);
}
addEventListener('resize', fitScreen);

// --- the bell ----------------------------------------------------------------
let audio = null;
function beep() {
  if (!audio) return;  // no sound before the first key: browsers allow none
  const tone = audio.createOscillator(), level = audio.createGain();
  tone.type = 'square';
  tone.frequency.value = 896;
  level.gain.value = 0.1;
  tone.connect(level).connect(audio.destination);
  tone.start();
  tone.stop(audio.currentTime + 0.12);
}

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
let wakeOnKey = null;      // resolves the wait in progress when a key is typed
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
    if (status.waitingForKey) status.firstKeyWait ??= performance.now();
    if (target === Infinity) return;
    const delay = target - performance.now();
    if (delay > 50) {
      timer = setTimeout(done, delay);
    } else {
      const onFrame = time => (performance.now() >= target ? done() : (frame = requestAnimationFrame(onFrame)));
      frame = requestAnimationFrame(onFrame);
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

// What the pointer did since the program last looked, in cells.
let pointed = [];
function nextPointer(details) {
  const event = pointed.shift();
  if (!event) return 0;
  new Int32Array(memory().buffer, details, 6)
    .set([event.kind, event.button, event.row, event.column, event.wheel, event.touch ? 1 : 0]);
  return 1;
}
watchPointer(shown, event => {
  if (!audio && window.AudioContext) audio = new AudioContext();
  if (status.state !== 'running') return;
  if (pointed.length < 64) pointed.push(event);
  if (wakeOnKey) wakeOnKey();
});

function show(pixels) {
  picture.data.set(new Uint8ClampedArray(memory().buffer, pixels, 720 * 400 * 4));
  context.putImageData(picture, 0, 0);
  paint();
  status.framesShown++;
  status.lastShown = performance.now();
  status.firstShown ??= status.lastShown;
}

async function runOnce(module, files) {
  const wasi = new WasiFiles(files, { onOutput: (fd, text) => console.log(text) });
  instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.imports(),
    tuvonel: { wait, show, bell: beep, localTime, setAsyncifyData, nextKey, nextPointer },
  });
  wasi.memory = memory();
  const exports = instance.exports;
  typed = [];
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
      await waited;
      rewinding = true;
      exports.asyncify_start_rewind(asyncifyData);
    }
  } catch (e) {
    if (!(e instanceof ProcessExit)) throw e;
    status.exitCode = e.code;
  }
  status.state = 'ended';
  endedLine.hidden = false;
}

// Keys for the program; the browser keeps Ctrl, Alt and Meta combinations
// and F5, F11 and F12, which the program does not need.
const browserKeys = new Set(['F5', 'F11', 'F12']);
function onKey(event) {
  if (!audio && window.AudioContext) audio = new AudioContext();
  if (status.state === 'ended') {
    if (event.key === 'Enter') {
      event.preventDefault();
      start();
    }
    return;
  }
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

let module = null, library = null;
async function start() {
  await runOnce(module, library);
}
fitScreen();
endedLine.addEventListener('click', () => status.state === 'ended' && start());

async function boot() {
  const [compiled, files] = await Promise.all([
    WebAssembly.compileStreaming(fetch('tuvonel.wasm')),
    loadLibrary('library.tar.gz'),
  ]);
  for (const missing of params.getAll('without'))
    for (const name of [...files.keys()]) if (name.toLowerCase() === missing.toLowerCase()) files.delete(name);
  module = compiled;
  library = files;
  shown.focus();
  await start();
}
boot().catch(error => {
  console.error(error.stack);
  status.state = 'failed';
  endedLine.textContent = `Tuvonel could not start: ${error.message}`;
  endedLine.hidden = false;
});
