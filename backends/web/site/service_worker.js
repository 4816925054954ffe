// Keeps the whole site for starting offline. The build stamps `version` (a
// digest of every file of the site) and `files`: a new build is a new worker,
// which fills a cache of its own and then drops the older ones. Requests are
// answered from the cache first, so a visited page starts without a network.
const version = 'unstamped';
const files = [];
const cacheName = `tuvonel-${version}`;

self.addEventListener('install', event => {
  // From the server itself, never from the browser's HTTP cache, which may
  // still hold the files of the build before.
  const requests = ['./', ...files].map(file => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('tuvonel-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The address's test hooks (?clock=...) do not make another page.
  event.respondWith(caches.open(cacheName)
    .then(cache => cache.match(request, { ignoreSearch: true }))
    .then(kept => kept ?? fetch(request)));
});
