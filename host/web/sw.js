// The page's files kept in the browser, so that after one visit the page
// opens with no network. web.sh writes the build's version into kCache: a new
// build fills a new cache at install and drops its folder's old ones at
// activate.
//
// Each folder of a server is a page of its own (two releases side by side,
// say): the cache's name ends with the worker's scope, and a worker removes
// only the caches of its own scope. The files are fetched past the browser's
// HTTP cache: a release unzipped over the old one carries the old one's dates,
// and a browser would take its remembered copies of them for fresh.
"use strict";
const kCache = "surface-tension-@VERSION@";
const kPrefix = "surface-tension-";
const kScope = self.registration.scope;
const kOwnCache = `${kCache} ${kScope}`;
const kFiles = ["./", "index.html", "page.css", "page.js", "surface-tension.js", "surface-tension.wasm",
                "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", event => {
  const fresh = kFiles.map(file => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(kOwnCache).then(cache => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

// A cache of this folder's page: named with this scope, or named as builds
// before the scope was in the name did and holding this folder's index.html.
async function isThisFoldersOld(name) {
  if (!name.startsWith(kPrefix) || name === kOwnCache) return false;
  if (name.includes(" ")) return name.endsWith(` ${kScope}`);
  return (await (await caches.open(name)).match(`${kScope}index.html`)) !== undefined;
}

async function dropThisFoldersOld() {
  const names = await caches.keys();
  const old = [];
  for (const name of names)
    if (await isThisFoldersOld(name)) old.push(name);
  await Promise.all(old.map(name => caches.delete(name)));
}

self.addEventListener("activate", event => {
  event.waitUntil(dropThisFoldersOld().then(() => self.clients.claim()));
});

// The page's own files from the cache first (its address with or without
// ?speed=), anything else as the browser would fetch it.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kOwnCache)
    .then(cache => cache.match(request, { ignoreSearch: true }))
    .then(kept => kept ?? fetch(request)));
});
