// The page's files kept in the browser, so that after one visit the page
// opens with no network. web.sh writes the build's version into the cache's
// name: a new build fills a new cache at install and drops the old ones at
// activate.
"use strict";
const kCache = "surface-tension-@VERSION@";
const kPrefix = "surface-tension-";
const kFiles = ["./", "index.html", "page.css", "page.js", "surface-tension.js", "surface-tension.wasm",
                "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith(kPrefix) && name !== kCache)
                                    .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache first (its address with or without
// ?speed=), anything else as the browser would fetch it.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then(cache => cache.match(request, { ignoreSearch: true }))
    .then(kept => kept ?? fetch(request)));
});
