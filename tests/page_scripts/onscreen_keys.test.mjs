// The on-screen keys: each button types the key it is labelled with, on the
// press, and once more from the keyboard (a click without a pointer).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { FakeElement, withFakeDocument } from './fake_dom.mjs';
import { makeKeyRow, roomBesideKeys } from '../../backends/web/site/onscreen_keys.js';

withFakeDocument();

const expected = [
  ['Esc', 'Escape', 'Esc'], ['\u2191', 'ArrowUp', 'Up'], ['\u2193', 'ArrowDown', 'Down'],
  ['PgUp', 'PageUp', 'PgUp'], ['PgDn', 'PageDown', 'PgDn'], ['Return', 'Enter', 'Return'],
];

test('each key types its own code on the press and is named for a screen reader', () => {
  const row = new FakeElement();
  const pressed = [];
  makeKeyRow(row, code => pressed.push(code));
  assert.equal(row.hidden, false);
  assert.deepEqual(row.children.map(button => [button.textContent, button.dataset.code, button.attributes['aria-label']]),
                   expected);
  for (const button of row.children) {
    const down = button.dispatch('pointerdown');
    assert.ok(down.defaultPrevented, `${button.textContent} keeps the focus on the screen`);
    button.dispatch('click', { detail: 1 });  // the click after that press: not a second key
  }
  assert.deepEqual(pressed, expected.map(([, code]) => code));
});

test('a click from the keyboard types the key once', () => {
  const row = new FakeElement();
  const pressed = [];
  makeKeyRow(row, code => pressed.push(code));
  row.children[3].dispatch('click', { detail: 0 });
  assert.deepEqual(pressed, ['PageUp']);
});

test('the keys take room below an upright screen and beside a lying one', () => {
  const row = new FakeElement();
  row.hidden = false;
  row.offsetWidth = 60;
  row.offsetHeight = 48;
  assert.deepEqual(roomBesideKeys(row, 390, 844), { width: 390, height: 796 });
  assert.deepEqual(roomBesideKeys(row, 844, 390), { width: 784, height: 390 });
  row.hidden = true;
  assert.deepEqual(roomBesideKeys(row, 390, 844), { width: 390, height: 844 });
});
