// Places as addresses, and the library's search as a field of the page.
// `#MOUSE.TXT:120` opens that place through the program's own menus (the
// host types the keys); while the reader moves, the address follows with
// history.replaceState (with the colour theme and font, when they are not
// the start's: #MOUSE.TXT:120;FIRE;ROMAN-1), and the last place read is kept in localStorage
// (nothing else is) for a "Continue" link on a plain visit. The search
// field is a real input: its hits are links to their addresses, and Ctrl+G
// on the screen goes to the next line of the file with its words. Ctrl+F with
// the screen focused goes to the field; pressed again there, it is the
// browser's own find.
const kPlaceKey = 'tuvonel.place';

function placeOfHash(hash) {
  const text = decodeURIComponent(hash.replace(/^#/, ''));
  return text === '' ? null : text;
}

// `send(text)` hands the program's host a request: "go FILE:LINE" or "find WORDS".
export function setUpFinding(panel, screen, send) {
  panel.innerHTML = `
    <form role="search" id="find-form">
      <label for="find-words">Find in the library</label>
      <input type="search" id="find-words" name="words" maxlength="200" autocomplete="off">
      <button type="submit">Find</button>
    </form>
    <p id="find-notice" role="status"></p>
    <ol id="find-hits"></ol>
    <p id="find-continue" hidden><a href=""></a></p>`;
  const form = panel.querySelector('#find-form');
  const field = panel.querySelector('#find-words');
  const notice = panel.querySelector('#find-notice');
  const hits = panel.querySelector('#find-hits');
  const resume = panel.querySelector('#find-continue');

  form.addEventListener('submit', event => {
    event.preventDefault();
    const words = field.value.trim();
    if (words === '') return;
    notice.textContent = 'Looking…';
    send(`find ${words}`);
  });
  addEventListener('keydown', event => {
    // Ctrl+G on the screen: the next line of this file with the words found.
    if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === 'g' && document.activeElement !== field) {
      event.preventDefault();
      send('next');
      return;
    }
    if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'f' || event.altKey) return;
    if (document.activeElement === field) return;  // the browser's own find
    event.preventDefault();
    if (panel.hidden) {  // no room beside the screen: over it, until Esc or a place is chosen
      overScreen = true;
      panel.classList.add('over-screen');
      panel.hidden = false;
    }
    field.focus();
    field.select();
  }, true);
  let overScreen = false;
  const putAway = () => {
    if (!overScreen) return;
    overScreen = false;
    panel.classList.remove('over-screen');
    panel.hidden = true;
  };
  field.addEventListener('keydown', event => {
    if (event.key !== 'Escape') return;
    putAway();
    screen.focus();
  });
  addEventListener('hashchange', () => {
    const place = placeOfHash(location.hash);
    if (place) {
      send(`go ${place}`);
      putAway();
      screen.focus();
    }
  });

  const first = placeOfHash(location.hash);
  if (first) {
    send(`go ${first}`);
  } else {
    const last = localStorage.getItem(kPlaceKey);
    const match = last?.match(/^([^:;]+):(\d+)(;.*)?$/);
    if (match) {
      const link = resume.querySelector('a');
      link.href = `#${last}`;
      link.textContent = `Continue ${match[1]} at line ${match[2]}`;
      resume.hidden = false;
    }
  }

  return {
    // The panel goes beside the screen where the page has room: right of it,
    // else below it; never over it (where neither has room it waits hidden).
    placePanel(area, pageWidth, pageHeight) {
      const right = pageWidth - (area.cssLeft + area.cssWidth), below = pageHeight - (area.cssTop + area.cssHeight);
      const style = panel.style;
      if (right >= 180) {
        Object.assign(style, { left: `${area.cssLeft + area.cssWidth}px`, top: '0px', width: `${right}px`, height: `${pageHeight}px` });
      } else if (below >= 60) {
        Object.assign(style, { left: '0px', top: `${area.cssTop + area.cssHeight}px`, width: `${pageWidth}px`, height: `${below}px` });
      }
      if (!overScreen) panel.hidden = right < 180 && below < 60;
    },
    // FILE:LINE shown by the viewer, or '' elsewhere.
    placeShown(place) {
      if (window.tuvonel) window.tuvonel.placeShown = place;  // for tests: the viewer's own place
      if (place === '') return;
      history.replaceState(history.state, '', `#${place}`);
      localStorage.setItem(kPlaceKey, place);
    },
    foundHits(list) {
      hits.replaceChildren();
      const lines = list.split('\n').filter(line => line !== '');
      notice.textContent = lines.length === 0 ? 'No line of the library holds every word.'
        : `${lines.length}${lines.length === 500 ? '+' : ''} lines hold them:`;
      for (const line of lines) {
        const [place, path, text] = line.split('\t');
        const item = document.createElement('li');
        const link = document.createElement('a');
        link.href = `#${place}`;
        link.textContent = `${path}:${place.slice(place.lastIndexOf(':') + 1)}`;
        const quote = document.createElement('span');
        quote.textContent = ` ${text.trim()}`;
        item.append(link, quote);
        hits.append(item);
      }
    },
    placeRefused(why) {
      if (why !== '') notice.textContent = why;
    },
  };
}
