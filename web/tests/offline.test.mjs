// The site as a web app: served from localhost it is installable (the
// browser finds no fault in its manifest, icons and service worker), and once
// its service worker has the site, every page of it opens and works with no
// network at all. From file:// it needs none of that.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, openPage, serveSite, SITE } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test("installable from localhost, then every page works offline", async (t) => {
  const server = await serveSite();
  t.after(() => server.close());
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${server.origin}/index.html`);
  await page.locator("body.ready").waitFor();
  // The service worker has every file of the site before it takes over.
  await page.evaluate(() =>
    Promise.race([
      navigator.serviceWorker.ready,
      new Promise((_, fail) => setTimeout(() => fail(new Error("no service worker became ready")), 20000)),
    ]),
  );
  await page.reload();
  await page.locator("body.ready").waitFor();
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);

  const cdp = await context.newCDPSession(page);
  // The test's browser profile is a private one, which installs nothing:
  // that is the only fault allowed.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(
    installabilityErrors.filter((e) => e.errorId !== "in-incognito"),
    [],
  );
  const manifest = JSON.parse(readFileSync(join(SITE, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.lang, "ja");
  const listed = readFileSync(join(SITE, "sw.js"), "utf8");
  for (const file of ["index.html", "vexaro.html", "replay.html", "engine.js", "app.js", "docs/guide.pdf"])
    assert.ok(listed.includes(`"./${file}"`), `sw.js keeps ${file}`);

  // No network: the server gone and the browser offline.
  await server.close();
  await context.setOffline(true);
  await page.reload();
  await page.locator("body.ready").waitFor();
  await page.getByRole("button", { name: "OK", exact: true }).click();
  assert.equal(await page.locator("#frmTrace").isVisible(), true);
  for (const file of ["vexaro.html", "replay.html"]) {
    await page.goto(`${server.origin}/${file}`);
    await page.locator("body.ready").waitFor();
  }
  const pdf = await page.evaluate(async () => (await fetch("docs/manual/ruvosat.pdf")).status);
  assert.equal(pdf, 200);
  assert.deepEqual(errors, []);
  await context.close();
});

test("from file:// the page registers no service worker and still works", async () => {
  const { context, page, errors } = await openPage(browser);
  assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
  await page.getByRole("button", { name: "OK", exact: true }).click();
  assert.equal(await page.locator("#frmTrace").isVisible(), true);
  assert.deepEqual(errors, []);
  await context.close();
});
