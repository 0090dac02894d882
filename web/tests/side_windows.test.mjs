// The parameter window's side windows in the page: the thrust window (its
// sliders by keyboard and by pointer, its jet experiment against `ruvo jet`,
// OK and cancel), the AZ and EL indicators, the view point window and the
// version box, with the desktop's texts and boxes.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { launchBrowser, openPage, takeBox, fillEntries, BIN } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const thrustWindow = (page) => page.getByRole("region", { name: "Ruvo SAT (thrust)" });
const slider = (page, name) => page.getByRole("slider", { name, exact: true });
const button = (scope, name) => scope.getByRole("button", { name, exact: true });

// Every message box the page shows now, in order, each closed.
async function takeBoxes(page) {
  const boxes = [];
  for (let box; (box = await takeBox(page)); ) boxes.push(box);
  return boxes;
}

// `ruvo jet` with these options: its notices, then its report.
function ruvoJet(args) {
  const out = execFileSync(join(BIN, "ruvo"), ["jet", ...args], { encoding: "utf8" });
  const lines = out.replace(/\n$/, "").split("\n");
  const report = lines.findIndex((l) => l.startsWith("# 噴射結果 #"));
  return [...lines.slice(0, report), lines.slice(report).join("\n")];
}

// A picture of the thrust chart, to tell whether it was drawn anew.
async function chartPixels(page) {
  return thrustWindow(page).locator("canvas").evaluate((c) => c.toDataURL());
}

async function openThrust(page) {
  await button(page, "thrust").click();
  await thrustWindow(page).waitFor();
}

test("the thrust button: refused off the ground with the desktop's boxes, else the window holds the buttons", async () => {
  const { page, context, errors } = await openPage(browser);
  const refusals = [
    { altitude: "200", box: { title: "informationr", text: "[高度≠0km]です。" } },
    { altitude: "x", box: { title: "error", text: "高度(位置)が不正です。" } },
  ];
  for (const r of refusals) {
    await fillEntries(page, { "高度（km）": r.altitude });
    await button(page, "thrust").click();
    assert.deepEqual(await takeBoxes(page), [r.box], r.altitude);
    assert.equal(await thrustWindow(page).count(), 0, `${r.altitude}: no window`);
  }
  await fillEntries(page, { "高度（km）": "0.0" });
  await openThrust(page);
  for (const name of ["view", "reset", "OK", "thrust"])
    assert.ok(await button(page.getByRole("region", { name: "Ruvo SAT (parameter)" }), name).isDisabled(), name);
  const readings = { "質量（kg）": "20000.0", "噴射後質量比": "0.10", "流量（kg/s）": "50.0", "排気速度（m/s）": "5550.0", "仰角（度）": "85.0" };
  for (const [name, text] of Object.entries(readings)) {
    const s = slider(page, name);
    assert.equal(await s.getAttribute("aria-valuetext"), text, name);
    assert.equal(await s.getAttribute("tabindex"), "0", `${name} is reached by Tab`);
  }
  assert.equal(await thrustWindow(page).getByLabel("ロケットの噴射時間(秒)", { exact: true }).textContent(), "360.0");
  await button(thrustWindow(page), "cancel").click();
  for (const name of ["view", "reset", "OK", "thrust"])
    assert.ok(await button(page, name).isEnabled(), `${name} given back`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a slider moves by its keys and by a pointer drag, and the chart and the labels follow", async () => {
  const { page, context } = await openPage(browser);
  await openThrust(page);
  const parameterAT = page.getByRole("region", { name: "Ruvo SAT (parameter)" }).getByLabel("ロケットの推力加速度(m/s^2)", { exact: true });
  const steps = [
    { slider: "質量（kg）", keys: ["ArrowRight"], text: "20100.0", now: "20100" },
    { slider: "質量（kg）", keys: ["PageDown", "ArrowDown"], text: "19000.0", now: "19000" },
    { slider: "排気速度（m/s）", keys: ["*"], text: "6050.0", now: "6050" },
    { slider: "仰角（度）", keys: ["PageUp"], text: "90.0", now: "90" },
  ];
  const thrustAT = thrustWindow(page).getByLabel("ロケットの推力加速度(m/s^2)", { exact: true });
  for (const s of steps) {
    const before = await chartPixels(page);
    await slider(page, s.slider).focus();
    for (const key of s.keys) await page.keyboard.press(key);
    assert.equal(await slider(page, s.slider).getAttribute("aria-valuetext"), s.text, s.slider);
    assert.equal(await slider(page, s.slider).getAttribute("aria-valuenow"), s.now, s.slider);
    assert.notEqual(await chartPixels(page), before, `${s.slider}: the chart drawn anew`);
    assert.equal(await parameterAT.textContent(), await thrustAT.textContent(), `${s.slider}: the parameter window's label follows`);
  }
  // A drag to the left end of the elevation slider: 1 degree.
  const el = slider(page, "仰角（度）");
  const box = await el.boundingBox();
  const before = await chartPixels(page);
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width * 0.25, box.y + box.height / 2, { steps: 4 });
  await page.mouse.move(box.x - 20, box.y + box.height / 2, { steps: 4 });
  await page.mouse.up();
  assert.equal(await el.getAttribute("aria-valuetext"), "1.0");
  assert.equal(await thrustWindow(page).getByLabel("仰角（度）の値", { exact: true }).textContent(), "1.0");
  assert.notEqual(await chartPixels(page), before, "the chart drawn anew");
  await context.close();
});

test("OK writes the five values into the entries; cancel puts back the values the window opened with", async () => {
  const { page, context } = await openPage(browser);
  const parameterAT = page.getByRole("region", { name: "Ruvo SAT (parameter)" }).getByLabel("ロケットの推力加速度(m/s^2)", { exact: true });
  await openThrust(page);
  const atBefore = await parameterAT.textContent();
  await slider(page, "質量（kg）").focus();
  await page.keyboard.press("PageUp");
  await slider(page, "仰角（度）").focus();
  await page.keyboard.press("PageDown");
  assert.notEqual(await parameterAT.textContent(), atBefore);
  await button(thrustWindow(page), "cancel").click();
  assert.equal(await parameterAT.textContent(), atBefore, "the label back");
  await openThrust(page);
  assert.equal(await slider(page, "質量（kg）").getAttribute("aria-valuetext"), "20000.0", "the mass back");
  assert.equal(await slider(page, "仰角（度）").getAttribute("aria-valuetext"), "85.0", "the elevation back");

  await slider(page, "質量（kg）").focus();
  await page.keyboard.press("PageUp");
  await slider(page, "噴射後質量比").focus();
  await page.keyboard.press("ArrowRight");
  await slider(page, "仰角（度）").focus();
  await page.keyboard.press("PageDown");
  await page.keyboard.press("Enter"); // OK, the default button
  assert.equal(await thrustWindow(page).count(), 0, "closed");
  const written = { "質量（kg）": "21000.0", "噴射後質量比": "0.11", "流量（kg/s）": "50.0", "排気速度（m/s）": "5550.0", "仰角（度）": "75.0" };
  for (const [label, text] of Object.entries(written))
    assert.equal(await page.getByRole("textbox", { name: label, exact: true }).inputValue(), text, label);
  await context.close();
});

// The jet experiment against the command line's for the same rocket: the
// values set by the sliders' keys.
const JETS = [
  { name: "the default rocket", keys: [], args: [] },
  { name: "a lower elevation", keys: [["仰角（度）", "PageDown", 1]], args: ["--elevation", "75"] },
  {
    name: "a parabola's notice before the report",
    keys: [["排気速度（m/s）", "PageUp", 5], ["仰角（度）", "PageUp", 1]],
    args: ["--exhaust", "8000", "--elevation", "90"],
  },
];

for (const jet of JETS) {
  test(`jet exp: ${jet.name} reports as ruvo jet`, async () => {
    const { page, context } = await openPage(browser);
    await openThrust(page);
    for (const [name, key, times] of jet.keys) {
      await slider(page, name).focus();
      for (let i = 0; i < times; ++i) await page.keyboard.press(key);
    }
    await button(thrustWindow(page), "jet exp").click();
    const boxes = await takeBoxes(page);
    assert.deepEqual(boxes.map((b) => b.text.replace(/\r\n/g, "\n")), ruvoJet(jet.args));
    assert.equal(boxes.at(-1).title, "information");
    // The rocket stays as it was; the window stays open with jet exp usable again.
    assert.ok(await button(thrustWindow(page), "jet exp").isEnabled());
    await context.close();
  });
}

test("AZ and EL: the desktop's refusals; an accepted one shows its indicator for 3 s", async () => {
  const { page, context } = await openPage(browser);
  const cases = [
    { button: "AZ", entry: "方位角（度）", text: "400", box: "方位角が不正です。" },
    { button: "AZ", entry: "方位角（度）", text: "abc", box: "方位角が不正です。" },
    { button: "EL", entry: "仰角（度）", text: "0", box: "仰角が不正です。" },
    { button: "AZ", entry: "方位角（度）", text: "45", window: "Ruvo SAT (azimuth)" },
    { button: "EL", entry: "仰角（度）", text: "60", window: "Ruvo SAT (elevation)" },
  ];
  for (const c of cases) {
    await fillEntries(page, { [c.entry]: c.text });
    await button(page, c.button).click();
    const boxes = await takeBoxes(page);
    if (c.box) {
      assert.deepEqual(boxes, [{ title: "error", text: c.box }], c.text);
      continue;
    }
    assert.deepEqual(boxes, [], c.text);
    const w = page.getByRole("region", { name: c.window });
    assert.ok(await w.isVisible(), c.window);
    await page.clock.runFor(2900);
    assert.ok(await w.isVisible(), `${c.window} still at 2.9 s`);
    await page.clock.runFor(200);
    assert.ok(!(await w.isVisible()), `${c.window} gone after 3 s`);
  }
  await context.close();
});

test("view: refused entries open nothing; a click on the globe turns 5 degrees and set writes the view longitude", async () => {
  const { page, context } = await openPage(browser);
  const vpoint = page.getByRole("region", { name: "Ruvo SAT (view point)" });
  await fillEntries(page, { "緯度（度）": "91" });
  await button(page, "view").click();
  assert.deepEqual(await takeBoxes(page), [{ title: "error", text: "緯度(位置)が不正です。" }]);
  assert.equal(await vpoint.count(), 0);

  await fillEntries(page, { "緯度（度）": "35", "視点の経度（度）": "178", "視点の経度（分）": "30" });
  await button(page, "view").click();
  assert.deepEqual(await takeBoxes(page), []);
  assert.ok(await button(page, "view").isDisabled(), "view held while open");
  const degrees = vpoint.getByRole("textbox", { name: "経度（度）", exact: true });
  assert.equal(await degrees.inputValue(), "178");
  const globe = vpoint.getByRole("button", { name: "赤円は打上げ地点、緑円は赤道と子午線の交点" });
  await globe.click();
  assert.equal(await degrees.inputValue(), "-177", "past 180 on from -180");
  await button(vpoint, "set").click();
  assert.equal(await page.getByRole("textbox", { name: "視点の経度（度）", exact: true }).inputValue(), "-177");
  assert.equal(await page.getByRole("textbox", { name: "視点の経度（分）", exact: true }).inputValue(), "30");

  await vpoint.getByRole("textbox", { name: "経度（分）", exact: true }).fill("60");
  await button(vpoint, "set").click();
  assert.deepEqual(await takeBoxes(page), [{ title: "error", text: "経度が不正です。" }]);
  await button(vpoint, "reset").click();
  assert.equal(await degrees.inputValue(), "-177.5");
  assert.match(await vpoint.getByRole("textbox", { name: "経度の設定方法" }).inputValue(), /^【経度の設定方法】\n0\./);
  await button(vpoint, "close").click();
  assert.equal(await vpoint.count(), 0);
  assert.ok(await button(page, "view").isEnabled(), "view given back");
  await context.close();
});

test("version: the desktop's box", async () => {
  const { page, context } = await openPage(browser);
  await button(page, "version").click();
  const [box] = await takeBoxes(page);
  assert.equal(box.title, "version");
  const lines = box.text.split("\r\n");
  assert.equal(lines.length, 3);
  assert.equal(lines[0], "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80");
  await context.close();
});
