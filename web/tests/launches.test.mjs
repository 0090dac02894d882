// A table of launches flown in the page and by `ruvo fly`: every text the
// trace window shows (the blue boxes at burnout, the red boxes and map
// labels after the last coast tick) and every notice must be the desktop's.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, openPage, takeBox, fillEntries, launch, runUntilBox, ruvoFly, boxText, SITE } from "./page.mjs";

// The boxes of a section of `ruvo fly`'s output, by their labels in the page.
const BURNOUT_BOXES = ["到達速度", "到達高度", "噴射時間", "比推力", "離心率", "長半径", "短半径", "半直弦",
  "傾斜角", "昇交点", "近点角", "周期", "飛行経路角", "飛行方位角"];
const COAST_BOXES = ["速度", "高度", "動径", "真近角", "時間", "飛行経路角", "飛行方位角"];

const COAST_TICKS = 5;

const LAUNCHES = [
  { name: "the default launch", entries: {}, args: [] },
  {
    name: "a preset (the second of orbit_p7.csv)",
    preset: 1,
    args: null, // taken from the entries the preset filled in
  },
  {
    name: "a hyperbola",
    entries: { "噴射後質量比": "0.05", "排気速度（m/s）": "8000", "仰角（度）": "30" },
    args: ["--ratio", "0.05", "--exhaust", "8000", "--elevation", "30"],
  },
  {
    name: "a collision in the coast",
    entries: { "噴射後質量比": "0.5", "仰角（度）": "90" },
    args: ["--ratio", "0.5", "--elevation", "90"],
    collides: true,
  },
];

// The entries as ruvo fly's options.
async function argsOfEntries(page) {
  const v = (label) => page.getByLabel(label, { exact: true }).inputValue();
  const angle = async (name) => {
    const [d, m, s] = [await v(`${name}（度）`), await v(`${name}（分）`), await v(`${name}（秒）`)].map(Number);
    return String(d < 0 ? d - m / 60 - s / 3600 : d + m / 60 + s / 3600);
  };
  return [
    "--latitude", await angle("緯度"), "--longitude", await angle("経度"),
    "--altitude", await v("高度（km）"), "--velocity", await v("速度（km/s）"),
    "--mass", await v("質量（kg）"), "--ratio", await v("噴射後質量比"),
    "--flow", await v("流量（kg/s）"), "--exhaust", await v("排気速度（m/s）"),
    "--azimuth", await v("方位角（度）"), "--elevation", await v("仰角（度）"),
  ];
}

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

for (const l of LAUNCHES) {
  test(`${l.name}: the page shows ruvo fly's texts`, async () => {
    const { page, requests, errors, context } = await openPage(browser);
    if (l.preset !== undefined) {
      await page.getByRole("combobox").selectOption({ index: l.preset + 1 });
    }
    await fillEntries(page, l.entries ?? {});
    const args = l.args ?? (await argsOfEntries(page));
    await launch(page);

    // The notices up to the burnout's, each closed as a student would.
    const notices = [];
    for (;;) {
      assert.ok(await runUntilBox(page), "a notice comes");
      const box = await takeBox(page);
      notices.push(box.text);
      if (box.text === "噴射が終了しました。" || box.text === "地球に衝突しました。") break;
    }
    if (l.name === "the default launch") {
      // The engine's drawings reached the canvases: the side view's three
      // dotted curves, the map's predicted orbit in blue and flown track in red.
      const colours = await page.evaluate(() => {
        const count = (canvas) => {
          const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
          const n = { red: 0, green: 0, blue: 0 };
          for (let i = 0; i < data.length; i += 4) {
            if (data[i + 3] < 200) continue;
            const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
            if (r > 200 && g < 80 && b < 80) n.red++;
            else if (g > 200 && r < 80 && b < 80) n.green++;
            else if (b > 200 && r < 80 && g < 80) n.blue++;
          }
          return n;
        };
        // The engine's picture numbers: 0 the map, 2 the side view.
        const canvas = (id) => document.querySelector(`[data-picture="${id}"] canvas`);
        return { map: count(canvas(0)), side: count(canvas(2)) };
      });
      for (const c of ["red", "green", "blue"]) assert.ok(colours.side[c] > 100, `side view ${c}: ${JSON.stringify(colours.side)}`);
      assert.ok(colours.map.blue > 300, `the predicted orbit on the map: ${JSON.stringify(colours.map)}`);
    }
    const desktop = ruvoFly([...args, "--coast-ticks", String(l.collides ? 100000 : COAST_TICKS)]);
    const burnout = desktop.sections.burnout;
    assert.ok(burnout, "ruvo fly burned out");
    for (const label of BURNOUT_BOXES) {
      const want = burnout[label].split(" ")[0];
      assert.equal(await boxText(page, `${label}=`), want, `${label} at burnout`);
    }
    assert.equal(await boxText(page, "緯度"), burnout["緯度"]);
    assert.equal(await boxText(page, "経度"), burnout["経度"]);

    if (l.collides) {
      assert.ok(await runUntilBox(page), "the collision notice comes");
      notices.push((await takeBox(page)).text);
      assert.equal(await page.locator("#frmTrace").isHidden(), true, "the trace window closes");
      assert.equal(await page.getByRole("button", { name: "OK", exact: true }).isEnabled(), true);
    } else {
      await page.clock.runFor(10 * COAST_TICKS);
      const coast = desktop.sections[`coast tick ${COAST_TICKS}`];
      assert.ok(coast, "ruvo fly flew the coast ticks");
      for (const label of COAST_BOXES) {
        const want = coast[label].split(" ")[0];
        assert.equal(await boxText(page, `${label}=`), want, `${label} after ${COAST_TICKS} coast ticks`);
      }
      const [h, m, s] = coast["時間"].match(/\((\d+) h (\d+) min (\d+) s\)/).slice(1);
      assert.deepEqual(
        [await boxText(page, "時間（時）"), await boxText(page, "時間（分）"), await boxText(page, "時間（秒）")],
        [h, m, s],
      );
      assert.equal(await boxText(page, "緯度"), coast["緯度"]);
      assert.equal(await boxText(page, "経度"), coast["経度"]);
    }
    assert.deepEqual(notices, desktop.notices, "the notices, in order");
    assert.deepEqual(errors, []);
    const site = new URL(`file://${SITE}/`).href;
    for (const r of requests) assert.ok(r.startsWith(site) || r.startsWith("data:") || r.startsWith("blob:"), `${r} stays in the site`);
    await context.close();
  });
}

test("refused entries get the desktop's messages, and no run starts", async () => {
  const cases = [
    [{ "緯度（度）": "91" }, "error", "緯度(位置)が不正です。"],
    [{ "経度（分）": "六十" }, "error", "経度(位置)が不正です。"],
    [{ "質量（kg）": "" }, "error", "質量が不正です。"],
    [{ "流量（kg/s）": "5" }, "information", "ロケットの推力不足です。上昇できません。\r\n変数欄の推力加速度を確認ください。"],
    [{ "視点の経度（度）": "181" }, "error", "経度(視点)が不正です。"],
  ];
  const { page, context } = await openPage(browser);
  for (const [entries, title, message] of cases) {
    await page.getByRole("button", { name: "reset" }).click();
    await fillEntries(page, entries);
    await page.getByRole("button", { name: "OK", exact: true }).click();
    const box = await takeBox(page);
    assert.deepEqual(box, { title, text: message }, JSON.stringify(entries));
    assert.equal(await page.locator("#frmTrace").isHidden(), true);
  }
  await context.close();
});

test("the trajectory download has the bytes of ruvo fly --data", async () => {
  const { page, context } = await openPage(browser);
  await page.getByRole("button", { name: "OK", exact: true }).click();
  await page.getByRole("checkbox", { name: "噴射軌道ﾃﾞｰﾀ出力" }).check();
  await page.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(4000);
  assert.ok(await runUntilBox(page));
  await takeBox(page);
  // The orbit button opens the replay; the link under it saves the file.
  await page.getByRole("button", { name: "orbit" }).click();
  const download = page.waitForEvent("download");
  await page.getByRole("link", { name: "orb_data.csv を保存" }).click();
  const file = await download;
  assert.equal(file.suggestedFilename(), "orb_data.csv");
  const dir = mkdtempSync(join(tmpdir(), "ruvo-web-"));
  await file.saveAs(join(dir, "page.csv"));
  ruvoFly(["--data", join(dir, "desktop.csv")]);
  assert.deepEqual(readFileSync(join(dir, "page.csv")), readFileSync(join(dir, "desktop.csv")));
  await context.close();
});

test("stop holds the run, resume goes on, close ends it and OK starts another", async () => {
  const { page, context } = await openPage(browser);
  await launch(page);
  assert.ok(await runUntilBox(page));
  await takeBox(page);
  await page.clock.runFor(100);
  const time = () => boxText(page, "時間=");
  const before = await time();
  await page.getByRole("button", { name: "stop" }).click();
  await page.clock.runFor(2000);
  assert.equal(await time(), before, "no tick while stopped");
  await page.getByRole("button", { name: "resume" }).click();
  await page.clock.runFor(100);
  assert.notEqual(await time(), before, "ticks again after resume");
  await page.getByRole("checkbox", { name: "衛星電波有効範囲" }).check();
  await page.getByRole("checkbox", { name: "衛星視点遠近処理" }).uncheck();
  await page.getByRole("radio", { name: "仰角15度" }).check();
  await page.getByRole("button", { name: "close" }).click();
  assert.equal(await page.locator("#frmTrace").isHidden(), true);
  for (const name of ["OK", "reset", "view", "thrust", "AZ", "EL"])
    assert.equal(await page.getByRole("button", { name, exact: true }).isEnabled(), true, name);
  // A second run starts from the window's design state.
  await page.getByRole("button", { name: "OK", exact: true }).click();
  assert.equal(await boxText(page, "到達速度="), "");
  assert.equal(await boxText(page, "緯度"), "緯度 =");
  const checked = (role, name) => page.getByRole(role, { name, exact: true }).isChecked();
  assert.deepEqual(
    [await checked("checkbox", "軌道制御 （仰角）"), await checked("checkbox", "噴射軌道ﾃﾞｰﾀ出力"),
      await checked("checkbox", "衛星電波有効範囲"), await checked("checkbox", "衛星視点遠近処理"),
      await checked("radio", "仰角0度"), await checked("radio", "仰角15度")],
    [true, false, false, true, true, false],
    "the boxes as a new window has them",
  );
  await page.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(4000);
  assert.ok(await runUntilBox(page));
  assert.equal((await takeBox(page)).text, "噴射が終了しました。");
  assert.equal(await boxText(page, "到達速度="), "9.513");
  await context.close();
});
