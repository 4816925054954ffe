// Just enough of a page for the page's pure scripts: elements that keep
// their listeners and children, and events made by hand.
export class FakeElement {
  constructor(tag = 'div') {
    this.tag = tag;
    this.listeners = {};
    this.children = [];
    this.dataset = {};
    this.attributes = {};
    this.hidden = true;
    this.box = { left: 0, top: 0, width: 720, height: 400 };
  }
  addEventListener(type, listener) { (this.listeners[type] ??= []).push(listener); }
  dispatch(type, fields = {}) {
    const event = { type, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; }, ...fields };
    for (const listener of this.listeners[type] ?? []) listener(event);
    return event;
  }
  append(...children) { this.children.push(...children); }
  setAttribute(name, value) { this.attributes[name] = value; }
  getBoundingClientRect() { return this.box; }
  setPointerCapture() {}
}

// A document whose createElement makes fake elements, for the scripts that build some.
export function withFakeDocument() {
  globalThis.document = { createElement: tag => new FakeElement(tag) };
}
