// The site's service worker: served over https or from localhost, it keeps
// every file of the site in the browser's cache at install, and answers the
// site's requests from there first, so that the installed site works with no
// network. A new build (another VERSION) installs its files beside the old
// ones and removes the old ones once it takes over. Pages opened from file://
// have no service worker and need none.
const VERSION = "__VERSION__";
const CACHE = `ruvo-site-${VERSION}`;
const FILES = __FILES__;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("ruvo-site-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The site's folder itself is its index.html, as a web server gives it.
  const url = new URL(request.url);
  const key = url.pathname.endsWith("/") ? new URL("index.html", url) : request;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true }).then((hit) => hit || fetch(request))),
  );
});
