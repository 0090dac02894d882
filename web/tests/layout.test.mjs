// Classroom screens: at the sizes of school laptops, Chromebooks and an iPad
// held sideways, the page never scrolls sideways and every control of the
// open windows lies inside the window, named by what a person reads.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, openPage, serveSite, PAGE_URL } from "./page.mjs";

const SCREENS = [
  { width: 1366, height: 768 },
  { width: 1280, height: 800 },
  { width: 1024, height: 768 },
];

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Every visible control's box, with its accessible name.
async function controls(page) {
  return page.evaluate(() => {
    const out = [];
    for (const e of document.querySelectorAll("button, input, select, output, a")) {
      const r = e.getBoundingClientRect();
      if (r.width === 0 || r.height === 0 || e.closest("[hidden]")) continue;
      out.push({ tag: e.tagName, left: r.left, top: r.top, right: r.right, bottom: r.bottom });
    }
    return out;
  });
}

for (const screen of SCREENS) {
  test(`${screen.width}x${screen.height}: no control outside the window, no sideways scrolling`, async () => {
    const { page, context } = await openPage(browser, screen);
    await page.getByRole("button", { name: "OK", exact: true }).click();
    await page.getByRole("button", { name: "sat view" }).click();
    const found = await controls(page);
    assert.ok(found.length > 60, `${found.length} controls`);
    for (const c of found) {
      assert.ok(c.left >= 0 && c.top >= 0, `${JSON.stringify(c)} inside`);
      assert.ok(c.right <= screen.width && c.bottom <= screen.height, `${JSON.stringify(c)} inside ${screen.width}x${screen.height}`);
    }
    const scroll = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(scroll, 0, "no sideways scrolling");
    await context.close();
  });
}

test("buttons, entries and boxes are found by their captions and labels", async () => {
  const { page, context } = await openPage(browser);
  for (const name of ["OK", "reset", "view", "help", "explan", "version", "quit", "thrust", "AZ", "EL"])
    assert.equal(await page.getByRole("button", { name, exact: true }).count(), 1, name);
  for (const label of ["緯度（度）", "経度（秒）", "高度（km）", "質量（kg）", "噴射後質量比", "仰角（度）", "視点の緯度（分）"])
    assert.equal(await page.getByRole("textbox", { name: label, exact: true }).count(), 1, label);
  await page.getByRole("button", { name: "OK", exact: true }).click();
  for (const name of ["start", "stop", "close", "orbit", "sat view", "3D zoom"])
    assert.equal(await page.getByRole("button", { name, exact: true }).count(), 1, name);
  for (const label of ["到達速度=", "離心率=", "周期=", "速度=", "時間=", "飛行経路角="])
    assert.equal(await page.getByLabel(label, { exact: true }).count(), 1, label);
  for (const name of ["軌道制御 （仰角）", "噴射軌道ﾃﾞｰﾀ出力", "衛星電波有効範囲", "衛星視点遠近処理"])
    assert.equal(await page.getByRole("checkbox", { name, exact: true }).count(), 1, name);
  await context.close();
});

test("help and explan open the documents of the site in the browser's viewer", async () => {
  const { page, context } = await openPage(browser);
  const opened = async (click) => {
    const next = context.waitForEvent("page");
    await click();
    const doc = await next;
    await doc.waitForLoadState("domcontentloaded").catch(() => {});
    const url = doc.url();
    await doc.close();
    return decodeURIComponent(new URL(url).pathname);
  };
  assert.match(await opened(() => page.getByRole("button", { name: "help" }).click()), /\/docs\/manual\/ruvosat\.pdf$/);
  await page.getByRole("button", { name: "explan" }).click();
  const explanations = page.getByRole("region", { name: "explan" }).getByRole("link");
  assert.equal(await explanations.count(), 4);
  for (const [i, file] of ["R_range", "orbit2", "orbit", "rocket"].entries())
    assert.match(await opened(() => explanations.nth(i).click()), new RegExp(`/docs/${file}\\.pdf$`));
  await context.close();
});

test("by touch on an iPad held sideways: OK and start answer a tap", async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(PAGE_URL);
  await page.clock.runFor(100);
  await page.getByRole("button", { name: "OK", exact: true }).tap();
  await page.getByRole("button", { name: "start" }).tap();
  assert.equal(await page.locator(".count-down").textContent(), "3", "the count-down shows");
  assert.equal(await page.locator(".count-down").isVisible(), true);
  await page.clock.runFor(4000);
  assert.equal(await page.getByRole("button", { name: "stop" }).isEnabled(), true, "the flight runs");
  const scroll = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  assert.equal(scroll, 0, "no sideways scrolling");
  await context.close();
});

test("served by a school's web server: the page runs and asks for nothing outside the site", async () => {
  const server = await serveSite();
  const origin = server.origin;
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const failed = [], outside = [], errors = [];
  page.on("requestfailed", (r) => failed.push(r.url()));
  page.on("response", (r) => { if (r.status() >= 400) failed.push(`${r.status()} ${r.url()}`); });
  page.on("request", (r) => { if (!r.url().startsWith(origin) && !r.url().startsWith("data:")) outside.push(r.url()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${origin}/index.html`);
  await page.locator("body.ready").waitFor();
  await page.getByRole("button", { name: "OK", exact: true }).click();
  assert.equal(await page.locator("#frmTrace").isVisible(), true);
  assert.deepEqual({ failed, outside, errors }, { failed: [], outside: [], errors: [] });
  await context.close();
  await server.close();
});
