// vexaro's page: the search in Web Workers against `ruvo search` (the box's
// text and the report file's bytes, whatever the number of workers), cancel,
// no lift-off, Multi Task's series, the mass slider, help and version, and
// the window's layout.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { launchBrowser, openLab, takeBox, downloaded, serveSite, BIN } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const button = (page, name) => page.getByRole("button", { name, exact: true });
const massSlider = (page) => page.getByRole("slider", { name: "質量（kg）", exact: true });

// `ruvo search` of the same search: its report lines (UTF-8, LF).
function ruvoSearch(args) {
  const out = execFileSync(join(BIN, "ruvo"), ["search", "--threads", "1", ...args], { encoding: "utf8" });
  return out.replace(/\n$/, "").split("\n");
}

// The report file the desktop writes for these lines: CR LF after each and
// one more, in Shift_JIS. Compared by decoding the page's bytes with the
// browser's own Shift_JIS decoder, and by their length and line ends.
function assertReportFile(file, lines, name) {
  assert.equal(file.name, name);
  const text = new TextDecoder("shift_jis", { fatal: true }).decode(file.bytes);
  assert.equal(text, lines.join("\r\n") + "\r\n\r\n");
  assert.equal(file.bytes.includes(0x0a) && /(^|[^\r])\n/.test(file.bytes.toString("latin1")), false, "CR LF only");
  // Half-width katakana are one byte each, the kanji two: the desktop's length.
  const sjisLength = [...text].reduce((n, c) => n + (c.charCodeAt(0) < 0x80 || (c >= "\uff61" && c <= "\uff9f") ? 1 : 2), 0);
  assert.equal(file.bytes.length, sjisLength);
}

// Waits for the search's box (real time: the workers fly), then closes it.
async function searchBox(page, timeout = 120000) {
  await page.locator("dialog.message[open]").waitFor({ timeout });
  return takeBox(page);
}

const DEFAULT_LINES = ruvoSearch([]);

for (const workers of [1, 3]) {
  test(`the default search with ${workers} worker(s): 87°, 2410.5 km, 63.720 %, the desktop's box and report file`, async () => {
    const { page, context, errors, downloads, started } = await openLab(browser, { workers });
    assert.ok(DEFAULT_LINES.includes("   仰角(DEG)=87.0"));
    assert.ok(DEFAULT_LINES.includes("   到達高度(km)=2410.5"));
    assert.ok(DEFAULT_LINES.includes("   進捗度(%)=63.720%"));
    const download = page.waitForEvent("download");
    await button(page, "jet exp").click();
    assert.equal(await button(page, "jet exp").isDisabled(), true, "jet exp waits");
    assert.equal(await button(page, "cancel").isEnabled(), true);
    const box = await searchBox(page);
    assert.deepEqual(box, {
      title: "information",
      text: DEFAULT_LINES.join("\n") + "\n\n報告ファイル: ###_vexaro_80_90.txt",
    });
    assertReportFile(await downloaded(await download), DEFAULT_LINES, "###_vexaro_80_90.txt");
    // The window shows the winner; the bar is full, its tooltip the count over the estimate.
    const progress = page.getByRole("progressbar", { name: "進捗状況" });
    assert.equal(await progress.getAttribute("title"), "100.000%");
    assert.equal(await page.getByRole("slider", { name: "仰角（度）" }).getAttribute("aria-valuetext"), "87.0");
    assert.equal(await page.getByRole("slider", { name: "噴射後質量比" }).getAttribute("aria-valuetext"), "0.05");
    assert.equal(await button(page, "jet exp").isEnabled(), true);
    assert.equal(await button(page, "cancel").isDisabled(), true);
    assert.equal(downloads.length, 1);
    // The flights ran in that many workers.
    assert.equal(started.length, workers);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("cancel: the workers end, nothing is shown or written, the rocket from before the search", async () => {
  const { page, context, downloads } = await openLab(browser, { workers: 2 });
  await massSlider(page).click();
  await page.keyboard.press("*");
  assert.equal(await massSlider(page).getAttribute("aria-valuetext"), "21000.0");
  // Both in one task of the page: the search cannot end in between.
  await page.evaluate(() => {
    const [jet, cancel] = ["jet exp", "cancel"].map((n) =>
      [...document.querySelectorAll("button")].find((b) => b.textContent === n),
    );
    jet.click();
    cancel.click();
  });
  assert.equal(await button(page, "jet exp").isEnabled(), true, "jet exp once the search has ended");
  assert.equal(await button(page, "cancel").isDisabled(), true);
  await page.waitForTimeout(1500);
  assert.equal(await page.locator("dialog.message[open]").count(), 0, "no box");
  assert.equal(downloads.length, 0, "no file");
  assert.equal(await massSlider(page).getAttribute("aria-valuetext"), "21000.0");
  assert.equal(await page.getByRole("slider", { name: "排気速度（m/s）" }).getAttribute("aria-valuetext"), "5550.0");
  // A new search after it runs to its end.
  await page.evaluate(() => window.ruvoPage.lab.setRange(85, 85));
  await button(page, "jet exp").click();
  const box = await searchBox(page);
  assert.match(box.text, /^# ﾏﾙﾁﾀｽｸ処理\(85-85\) #\n/);
  assert.match(box.text, /   質量\(kg\)=21000\.0\n/);
  await context.close();
});

test("20000 kg at 4 degrees: nothing lifts off, 離陸不可!!! and no file", async () => {
  const { page, context, downloads } = await openLab(browser);
  await page.evaluate(() => window.ruvoPage.lab.setRange(4, 4));
  await button(page, "jet exp").click();
  assert.deepEqual(await searchBox(page), { title: "information", text: "離陸不可!!!" });
  await page.waitForTimeout(300);
  assert.equal(downloads.length, 0);
  assert.equal(await massSlider(page).getAttribute("aria-valuetext"), "20000.0");
  assert.equal(await button(page, "jet exp").isEnabled(), true);
  await context.close();
});

test("Multi Task: the eleven elevations one after the other, each as a copy of the desktop's, with its own box and file", async () => {
  const { page, context } = await openLab(browser, { workers: 2 });
  const checkbox = page.getByRole("checkbox", { name: "Multi Task" });
  assert.equal(await checkbox.isChecked(), false);
  await checkbox.check();
  await button(page, "jet exp").click();
  for (let e = 80; e <= 90; ++e) {
    const download = page.waitForEvent("download");
    // A person reads each box before closing it. (Chromium drops the
    // eleventh of a burst of downloads made within a second or so.)
    await page.locator("dialog.message[open]").waitFor({ timeout: 120000 });
    await page.waitForTimeout(400);
    const box = await searchBox(page);
    assert.equal(box.title, "information");
    assert.ok(box.text.startsWith(`# ﾏﾙﾁﾀｽｸ処理(${e}-${e}) #\n`), box.text);
    assert.ok(box.text.endsWith(`\n\n報告ファイル: ###_vexaro_${e}_${e}.txt`), box.text);
    const file = await downloaded(await download);
    assert.equal(file.name, `###_vexaro_${e}_${e}.txt`);
    if (e === 85) assertReportFile(file, ruvoSearch(["--elevation", "85"]), "###_vexaro_85_85.txt");
  }
  await page.locator("body").click();
  assert.equal(await button(page, "jet exp").isEnabled(), true);
  assert.equal(await page.locator("dialog.message[open]").count(), 0, "eleven boxes, no more");
  await context.close();
});

test("the mass slider: steps of 100 and 1000 within 10000 to 100000 kg; the other sliders only show", async () => {
  const { page, context } = await openLab(browser);
  const mass = massSlider(page);
  await mass.click();
  const steps = [
    ["+", "20100.0"],
    ["-", "20000.0"],
    ["/", "19000.0"],
    ["ArrowUp", "19100.0"],
    ["PageUp", "20100.0"],
  ];
  for (const [key, text] of steps) {
    await page.keyboard.press(key);
    assert.equal(await mass.getAttribute("aria-valuetext"), text, key);
  }
  for (let i = 0; i < 12; ++i) await page.keyboard.press("/");
  assert.equal(await mass.getAttribute("aria-valuetext"), "10000.0", "the lower bound");
  for (let i = 0; i < 95; ++i) await page.keyboard.press("*");
  assert.equal(await mass.getAttribute("aria-valuetext"), "100000.0", "the upper bound");
  assert.equal(await page.locator("dialog.message[open]").count(), 0);
  // A click on the red slider hands the focus to quit.
  assert.equal(await mass.evaluate((s) => s.style.backgroundColor), "rgb(255, 0, 0)");
  await mass.click();
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "quit");
  assert.equal(await mass.evaluate((s) => s.style.backgroundColor), "rgb(0, 0, 255)");
  for (const name of ["噴射後質量比", "流量（kg/s）", "排気速度（m/s）", "仰角（度）"]) {
    const s = page.getByRole("slider", { name, exact: true });
    assert.equal(await s.getAttribute("aria-disabled"), "true", name);
    const before = await s.getAttribute("aria-valuetext");
    await s.focus();
    await page.keyboard.press("+");
    assert.equal(await s.getAttribute("aria-valuetext"), before, name);
  }
  await context.close();
});

test("help shows vexaro.txt read-only; version shows the desktop's box", async () => {
  const { page, context } = await openLab(browser);
  await button(page, "help").click();
  const help = page.getByRole("region", { name: "vexaro.txt - 使用説明書" });
  const text = help.getByRole("textbox", { name: "vexaro.txt" });
  assert.match(await text.inputValue(), /^vexaro {2}ロケットの噴射実験シミュレーション {2}使用説明書/);
  assert.equal(await text.getAttribute("readonly"), "");
  await button(page, "version").click();
  assert.deepEqual(await takeBox(page), {
    title: "version",
    text: "vexaro 1.10\nロケットの噴射実験シミュレーション\nRuvo SAT 付属の教材プログラムです。",
  });
  await context.close();
});

test("1024x768: the window at the desktop's pixel layout, every control inside it and named with its tooltip", async () => {
  const { page, context, errors } = await openLab(browser, { viewport: { width: 1024, height: 768 } });
  const body = await page.locator("#frmThrust .body").boundingBox();
  assert.deepEqual([body.width, body.height], [298, 488]);
  const at = async (locator) => {
    const b = await locator.boundingBox();
    return [b.x - body.x, b.y - body.y, b.width, b.height];
  };
  const places = [
    [button(page, "jet exp"), [16, 416, 73, 25], "噴射実験ｼﾐｭﾚｰｼｮﾝ"],
    [button(page, "cancel"), [112, 416, 73, 25], "取消"],
    [button(page, "quit"), [208, 416, 73, 25], "終了"],
    [button(page, "help"), [112, 448, 73, 25], "使用説明書"],
    [button(page, "version"), [208, 448, 73, 25], "版番"],
    [page.getByRole("progressbar", { name: "進捗状況" }), [16, 312, 265, 9], "進捗状況"],
    [massSlider(page), [104, 328, 121, 14], null],
    [page.getByRole("slider", { name: "仰角（度）" }), [104, 392, 121, 14], null],
    [page.getByRole("img"), [8, 16, 281, 297], null],
  ];
  for (const [locator, expected, tip] of places) {
    assert.deepEqual(await at(locator), expected, String(locator));
    if (tip) assert.equal(await locator.getAttribute("title"), tip);
  }
  assert.equal(await button(page, "cancel").isDisabled(), true);
  assert.equal(await page.locator(".lab-check").getAttribute("title"), "ﾏﾙﾁﾀｽｸ処理");
  assert.equal(await page.getByLabel("噴射後質量比の値").getAttribute("title"), "0.05～0.15");
  assert.equal(await page.getByLabel("質量（kg）の値").getAttribute("title"), "10000～100000kg");
  const outside = await page.evaluate(() => {
    const w = document.querySelector("#frmThrust").getBoundingClientRect();
    return [...document.querySelectorAll("#frmThrust button, #frmThrust input, #frmThrust output, #frmThrust [role=slider]")]
      .map((e) => e.getBoundingClientRect())
      .filter((r) => r.left < w.left || r.right > w.right || r.top < w.top || r.bottom > w.bottom || r.bottom > innerHeight).length;
  });
  assert.equal(outside, 0);
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0);
  assert.equal(await page.getByRole("link", { name: "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ)" }).count(), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("served by a school's web server: the workers start there too and the search gives ruvo search's report", async () => {
  const server = await serveSite();
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  let started = 0;
  page.on("worker", () => ++started);
  await page.goto(`${server.origin}/vexaro.html`);
  await page.locator("body.ready").waitFor();
  await page.evaluate(() => window.ruvoPage.lab.setRange(85, 85));
  const download = page.waitForEvent("download");
  await button(page, "jet exp").click();
  await searchBox(page);
  assertReportFile(await downloaded(await download), ruvoSearch(["--elevation", "85"]), "###_vexaro_85_85.txt");
  assert.ok(started > 0, "the search ran in workers");
  assert.deepEqual(errors, []);
  await context.close();
  await server.close();
});
