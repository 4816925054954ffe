// Keeps the whole site for starting offline. The build stamps `version` (a
// digest of every file of the site) and `files`, each file's SHA-256: a new
// build is a new worker, which fetches every file, checks each against its
// digest, and fills a cache of its own only when all are right (a half-sent
// file or a portal's page is never kept, and the old complete cache stays);
// then it drops the older ones. Requests are answered from the cache first,
// so a visited page starts without a network.
const version = 'unstamped';
const files = {};
const cacheName = `tuvonel-${version}`;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, byte => byte.toString(16).padStart(2, '0')).join('');
}

// The site's file behind a request's address, or undefined for another.
function siteFile(url) {
  const path = new URL(url).pathname;
  const base = new URL('./', self.registration.scope).pathname;
  if (!path.startsWith(base)) return undefined;
  const name = path.slice(base.length) || 'index.html';
  return Object.hasOwn(files, name) ? name : undefined;
}

// The response when its bytes are the build's, else an error naming it.
async function checked(name, response) {
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  if (await sha256(await response.clone().arrayBuffer()) !== files[name]) throw new Error(`${name} is not this build's`);
  return response;
}

self.addEventListener('install', event => {
  // From the server itself, never from the browser's HTTP cache, which may
  // still hold the files of the build before.
  const fetchChecked = async address => {
    const name = siteFile(new URL(address, self.registration.scope).href);
    return [address, await checked(name, await fetch(new Request(address, { cache: 'reload' })))];
  };
  event.waitUntil((async () => {
    // All fetched and checked before the cache is opened: a failure leaves no half-filled cache.
    const fetched = await Promise.all(['./', ...Object.keys(files)].map(fetchChecked));
    const cache = await caches.open(cacheName);
    try {
      for (const [address, response] of fetched) await cache.put(address, response);
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('tuvonel-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A request the page makes with `cache: 'reload'` (a kept file that would
// not unpack) goes to the network; what comes back replaces the kept copy
// when it is the build's.
async function fromTheNetwork(request, cache) {
  const response = await fetch(request);
  const name = siteFile(request.url);
  if (name !== undefined) {
    try {
      await cache.put(request.url.split('?')[0], await checked(name, response.clone()));
    } catch {
      // not the build's file: the page gets it and says what is wrong
    }
  }
  return response;
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    if (request.cache === 'reload') {
      return fromTheNetwork(request, cache)
        .catch(async () => (await cache.match(request, { ignoreSearch: true })) ?? Response.error());
    }
    // The address's test hooks (?clock=...) do not make another page.
    return (await cache.match(request, { ignoreSearch: true })) ?? fetch(request);
  })());
});
