// What the browser tests share: the site opened from file:// in Debian's
// chromium (driven by playwright-core, no browser download), the page's
// clock under the test's hand, and `ruvo fly` for the desktop's texts.
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { extname, join, normalize } from "node:path";

export const SITE = process.env.RUVO_SITE;
export const BIN = process.env.RUVO_BIN;
if (!SITE || !BIN) throw new Error("RUVO_SITE and RUVO_BIN name the site and the native programs (scripts/web --test)");
export const PAGE_URL = pathToFileURL(join(SITE, "index.html")).href;

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.RUVO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // Root (CI) has no user namespace sandbox.
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
}

// The simulator's page (index.html), opened as openSitePage opens a page.
export async function openPage(browser, viewport = { width: 1366, height: 768 }) {
  return openSitePage(browser, "index.html", viewport);
}

// The open message box's title and text, then closes it; null when none is open.
export async function takeBox(page) {
  const box = page.locator("dialog.message[open]");
  if ((await box.count()) === 0) return null;
  const title = await box.locator(".title").textContent();
  const text = await box.locator("p").textContent();
  await box.getByRole("button", { name: "OK" }).click();
  return { title, text };
}

// Fills the parameter window's entries named by their labels.
export async function fillEntries(page, entries) {
  for (const [label, text] of Object.entries(entries)) await page.getByLabel(label, { exact: true }).fill(text);
}

// OK, start and the count-down; the run then ticks every 10 ms of the clock.
export async function launch(page) {
  await page.getByRole("button", { name: "OK", exact: true }).click();
  await page.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(4000);
}

// Runs the clock until a message box opens (the run's notices), up to `limit` ms.
export async function runUntilBox(page, limit = 600000) {
  for (let t = 0; t < limit; t += 500) {
    if ((await page.locator("dialog.message[open]").count()) > 0) return true;
    await page.clock.runFor(500);
  }
  return (await page.locator("dialog.message[open]").count()) > 0;
}

// `ruvo fly` of the same launch: its notices and its label=value lines by section.
export function ruvoFly(args) {
  let out;
  try {
    out = execFileSync(join(BIN, "ruvo"), ["fly", ...args], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  } catch (e) {
    out = e.stdout; // a collision ends with status 1 and its texts printed all the same
  }
  const sections = {};
  const notices = [];
  let section = null;
  for (const line of out.split(/\r?\n/)) {
    const head = line.match(/^\[(.+)\]$/);
    if (head) {
      section = head[1];
      sections[section] = {};
      continue;
    }
    const kv = line.match(/^(緯度|経度) ＝ (.*)$/) || line.match(/^([^=]+)=(.*)$/);
    if (section && kv) sections[section][kv[1]] = line.startsWith("緯度") || line.startsWith("経度") ? line : kv[2];
    else if (line.trim()) notices.push(line.trim());
  }
  return { sections, notices };
}

// The page's text of a result box or map label found by its accessible name.
export async function boxText(page, label) {
  return (await page.getByLabel(label, { exact: true }).first().textContent()).trim();
}

// vexaro's page, opened from file:// with `query` as its command line, its
// workers as many as `workers` (the browser's core count as the page reads
// it), every message box and download it gives collected. Its clock runs:
// the search's workers answer in real time.
export const LAB_URL = pathToFileURL(join(SITE, "vexaro.html")).href;
export async function openLab(browser, { viewport = { width: 1366, height: 768 }, query = "", workers } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, locale: "ja-JP" });
  if (workers !== undefined)
    await context.addInitScript((n) => Object.defineProperty(navigator, "hardwareConcurrency", { get: () => n }), workers);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const downloads = [];
  page.on("download", (d) => downloads.push(d));
  const started = []; // the Web Workers the page started
  page.on("worker", (w) => started.push(w));
  await page.goto(LAB_URL + query);
  await page.locator("body.ready").waitFor();
  return { context, page, errors, downloads, started };
}

// A download's name and bytes.
export async function downloaded(download) {
  const chunks = [];
  for await (const c of await download.createReadStream()) chunks.push(c);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

// A page of the site (index.html, replay.html ...) at `viewport`, loaded
// with its clock paused (the page's timers run only when the test runs the
// clock), every request it makes and every error it raises recorded.
export async function openSitePage(browser, file, viewport = { width: 1366, height: 768 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, locale: "ja-JP" });
  const page = await context.newPage();
  const requests = [];
  page.on("request", (r) => requests.push(r.url()));
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(pathToFileURL(join(SITE, file)).href);
  await page.clock.runFor(100);
  await page.locator("body.ready").waitFor();
  return { context, page, requests, errors };
}

// The site served over http from 127.0.0.1, as a school's web server would
// (a service worker is allowed there, as on https): { origin, close }.
export async function serveSite() {
  const types = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".css": "text/css",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".pdf": "application/pdf",
    ".txt": "text/plain",
    ".webmanifest": "application/manifest+json",
  };
  const server = createServer((req, res) => {
    const path = normalize(join(SITE, decodeURIComponent(new URL(req.url, "http://x").pathname)));
    if (!path.startsWith(SITE) || !existsSync(path) || statSync(path).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream" });
    res.end(readFileSync(path));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    // Gone at once: the browser's open connections too.
    close: () =>
      new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
  };
}
