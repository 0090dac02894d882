// The trajectory replay (ruvo_obt) in the page: a file written by `ruvo fly
// --data` replayed to its end shows the last row's labels; damaged files get
// the desktop's error boxes; a dropped file replays; the simulator's orbit
// button replays the run just flown; frmOrbit stays on the screen.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, openPage, openSitePage, takeBox, runUntilBox, ruvoFly, SITE } from "./page.mjs";

const LABELS = ["経過時間", "高度a", "高度b", "距離", "速度", "方位角", "仰角"];

// A number as the desktop's patterns show it: 15 significant digits, then
// rounded half away from zero to `decimals`, no minus sign on a zero.
function fmt(v, decimals) {
  const [mantissa, exponent] = Math.abs(v).toExponential(14).split("e");
  const digits = mantissa.replace(".", "") + "0".repeat(40);
  const kept = Number(exponent) + 1 + decimals; // digits left of the cut
  let n = kept > 0 ? BigInt(digits.slice(0, kept)) : 0n;
  if (kept >= 0 && Number(digits[kept]) >= 5) n += 1n;
  const text = n.toString().padStart(decimals + 1, "0");
  const shown = `${text.slice(0, -decimals)}.${text.slice(-decimals)}`;
  return v < 0 && n !== 0n ? `-${shown}` : shown;
}

// The labels of a trajectory file's row (its fourteen quoted numbers).
function rowLabels(line) {
  const c = [0, ...line.split(",").map((f) => Number(f.replace(/"/g, "")))];
  return [
    `経過時間(s) = ${fmt(c[1], 2)}`,
    `高度a(km) = ${fmt(c[4] - 6378, 3)}`,
    `高度b(km) = ${fmt(c[6], 3)}`,
    `距離(km) = ${fmt(Math.sqrt(c[2] * c[2] + c[3] * c[3]), 3)}`,
    `速度(km/s) = ${fmt(c[12], 3)}`,
    `方位角(度) = ${fmt(c[13], 2)}`,
    `仰角(度) = ${fmt(c[14], 2)}`,
  ];
}

let browser, dir, flown, rows;
before(async () => {
  browser = await launchBrowser();
  dir = mkdtempSync(join(tmpdir(), "ruvo-replay-"));
  flown = join(dir, "orb_data.csv");
  ruvoFly(["--data", flown]);
  rows = readFileSync(flown, "latin1").split("\r\n").filter((l) => l).slice(1);
});
after(async () => {
  await browser?.close();
});

const labels = (scope) => Promise.all(LABELS.map(async (l) => (await scope.getByLabel(l, { exact: true }).textContent()).trim()));

// shaSAT1 and shaSAT2 shown or hidden.
const markersShown = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[data-picture="orbit"] ellipse')].map((e) => e.getAttribute("visibility") === "visible"),
  );

async function choose(page, file) {
  await page.getByLabel("orb_data.csv を選ぶ").setInputFiles(file);
}

// Runs the replay clock to the last row: 500 rows 1 ms apart, then a tick's
// 718 ms for each row after them.
async function replayToEnd(page) {
  await page.clock.runFor(1000 + 718 * rows.length);
}

test("a file of ruvo fly --data replays to its last row, and start replays it again", async () => {
  const { page, context, errors, requests } = await openSitePage(browser, "replay.html");
  assert.equal(await page.locator("#frmOrbit").isHidden(), true, "no window before a file");
  await choose(page, flown);
  const orbit = page.getByRole("region", { name: "Ruvo-SAT (orbit)", exact: true });
  await orbit.waitFor();
  assert.deepEqual(await labels(orbit), ["", "", "", "", "", "", ""], "the labels empty until start");
  // The plot: white dots of the whole flight on black, the grey Earth.
  const pixels = await page.evaluate(() => {
    const canvas = document.querySelector('[data-picture="orbit"] canvas');
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const n = { white: 0, grey: 0 };
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] > 240 && data[i + 1] > 240 && data[i + 2] > 240) n.white++;
      else if (Math.abs(data[i] - 128) < 8 && data[i] === data[i + 1] && data[i] === data[i + 2]) n.grey++;
    }
    return n;
  });
  // The 500 rows of the first 5 s fall on a few pixels at the whole-flight scale.
  assert.ok(pixels.white > 45, JSON.stringify(pixels));
  assert.ok(pixels.grey > 1000, JSON.stringify(pixels));
  assert.deepEqual(await markersShown(page), [true, false]);

  await orbit.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(1);
  assert.deepEqual(await labels(orbit), rowLabels(rows[0]), "the first row 1 ms after start");
  assert.deepEqual(await markersShown(page), [true, true], "the red marker shown while replaying");
  // 500 rows of 0.01 s are shown 1 ms apart: row 500 (5.00 s) after 500 ms.
  await page.clock.runFor(499);
  assert.equal((await labels(orbit))[0], "経過時間(s) = 5.00");
  await replayToEnd(page);
  assert.deepEqual(await labels(orbit), rowLabels(rows.at(-1)), "the last row's labels");
  assert.equal((await labels(orbit))[0], "経過時間(s) = 360.01");
  assert.deepEqual(await markersShown(page), [true, false], "the red marker hidden at the end");

  // start again: from the first row.
  await orbit.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(1);
  assert.deepEqual(await labels(orbit), rowLabels(rows[0]));
  assert.deepEqual(await markersShown(page), [true, true]);

  // close: the page goes back to choosing a file; the clock is off.
  await orbit.getByRole("button", { name: "close" }).click();
  assert.equal(await page.locator("#frmOrbit").isHidden(), true);
  await page.clock.runFor(2000);
  assert.deepEqual(await labels(page.locator("#frmOrbit")), rowLabels(rows[0]), "no row after close");
  assert.deepEqual(errors, []);
  const site = new URL(`file://${SITE}/`).href;
  for (const r of requests) assert.ok(r.startsWith(site) || r.startsWith("data:") || r.startsWith("blob:"), `${r} stays in the site`);
  await context.close();
});

test("damaged files get the desktop's error boxes, and one that fails leaves the flight on show", async () => {
  const header = readFileSync(flown).subarray(0, readFileSync(flown).indexOf("\r\n") + 2);
  const row = (t) => `"${t.toFixed(2)}","1","2","6379","4","5","6","7","8","9","10","11","12","13"\r\n`;
  const many = (n, pad = "") => Buffer.concat([header, Buffer.from(Array.from({ length: n }, (_, i) => row((i + 1) / 100).replace(/"1"/, `"1${pad}"`)).join(""))]);
  const cases = [
    { name: "empty", bytes: Buffer.alloc(0), text: "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)" },
    { name: "last row short", bytes: Buffer.concat([many(3), Buffer.from('"0.04","1","2"\r\n')]), text: "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)" },
    { name: "1001 rows", bytes: many(1001), text: "ｴﾗｰが発生しました。(ｺｰﾄﾞ 9)" },
    // 1000 good rows, each with a field padded by zeros: over 1 MiB, refused unread.
    { name: "over 1 MiB", bytes: many(1000, ".".padEnd(1100, "0")), text: "ｴﾗｰが発生しました。(ｺｰﾄﾞ 9)" },
  ];
  assert.ok(cases[3].bytes.length > 1024 * 1024);
  const { page, context, errors } = await openSitePage(browser, "replay.html");
  for (const c of cases) {
    await choose(page, { name: `${c.name}.csv`, mimeType: "text/csv", buffer: c.bytes });
    await page.locator("dialog.message.critical[open]").waitFor();
    assert.deepEqual(await takeBox(page), { title: "error", text: `${c.text}\n${c.name}.csv` }, c.name);
    assert.equal(await page.locator("#frmOrbit").isHidden(), true, `${c.name}: no window`);
  }

  // A flight on show, replaying; a damaged file leaves it as it was.
  await choose(page, flown);
  const orbit = page.getByRole("region", { name: "Ruvo-SAT (orbit)", exact: true });
  await orbit.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(1);
  await choose(page, { name: "short.csv", mimeType: "text/csv", buffer: cases[1].bytes });
  await page.locator("dialog.message[open]").waitFor();
  assert.equal((await takeBox(page)).text, `${cases[1].text}\nshort.csv`);
  await replayToEnd(page);
  assert.deepEqual(await labels(orbit), rowLabels(rows.at(-1)), "the replay went on to its end");

  // A header alone: the window with the Earth and nothing to replay.
  await choose(page, { name: "header.csv", mimeType: "text/csv", buffer: header });
  assert.equal(await orbit.isVisible(), true);
  assert.deepEqual(await labels(orbit), ["", "", "", "", "", "", ""]);
  await orbit.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(1000);
  assert.deepEqual(await labels(orbit), ["", "", "", "", "", "", ""], "start replays nothing");
  assert.deepEqual(await markersShown(page), [true, false]);
  assert.equal(await page.locator("dialog.message[open]").count(), 0);

  // The same file in UTF-8 with LF line ends reads as the desktop reads it.
  const utf8 = Buffer.from(
    [new TextDecoder("shift_jis").decode(header).trim(), ...rows].join("\n"),
    "utf8",
  );
  await choose(page, { name: "utf8.csv", mimeType: "text/csv", buffer: utf8 });
  await orbit.getByRole("button", { name: "start" }).click();
  await replayToEnd(page);
  assert.deepEqual(await labels(orbit), rowLabels(rows.at(-1)));
  assert.deepEqual(errors, []);
  await context.close();
});

test("a file dropped on the page replays", async () => {
  const { page, context } = await openSitePage(browser, "replay.html");
  const bytes = [...readFileSync(flown)];
  await page.evaluate((b) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(b)], "orb_data.csv", { type: "text/csv" }));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bytes);
  const orbit = page.getByRole("region", { name: "Ruvo-SAT (orbit)", exact: true });
  await orbit.waitFor();
  await page.keyboard.press("Enter"); // start, the default button, has the focus
  await replayToEnd(page);
  assert.deepEqual(await labels(orbit), rowLabels(rows.at(-1)));
  await context.close();
});

test("the simulator's orbit button replays the run just flown, and saves it", async () => {
  const { page, context, errors } = await openPage(browser, { width: 1024, height: 768 });
  await page.getByRole("button", { name: "OK", exact: true }).click();
  const trace = page.getByRole("region", { name: "Ruvo SAT (orbit)", exact: true });
  // No file yet: the desktop's notice, and no replay.
  await trace.getByRole("button", { name: "orbit" }).click();
  const notice = await takeBox(page);
  assert.equal(notice.title, "information");
  assert.match(notice.text, /^軌道ﾃﾞｰﾀ･ﾌｧｲﾙ orb_data.csv がまだありません。/);
  const orbit = page.getByRole("region", { name: "Ruvo-SAT (orbit)", exact: true });
  assert.equal(await orbit.isHidden(), true);

  await page.getByRole("checkbox", { name: "噴射軌道ﾃﾞｰﾀ出力" }).check();
  await trace.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(4000);
  assert.ok(await runUntilBox(page));
  assert.equal((await takeBox(page)).text, "噴射が終了しました。");
  await trace.getByRole("button", { name: "stop" }).click(); // the coast holds while the replay runs
  await trace.getByRole("button", { name: "orbit" }).click();
  await orbit.waitFor();
  await orbit.getByRole("button", { name: "start" }).click();
  await replayToEnd(page);
  assert.deepEqual(await labels(orbit), rowLabels(rows.at(-1)), "the default launch's last row, as ruvo fly wrote it");

  // Every control of the panel on the screen of 1024 x 768.
  const outside = await page.evaluate(() => {
    const panel = document.querySelector('section[aria-label="Ruvo-SAT (orbit)"]');
    return [...panel.querySelectorAll("button, output, a, canvas")]
      .map((e) => e.getBoundingClientRect())
      .filter((r) => r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight).length;
  });
  assert.equal(outside, 0);

  const download = page.waitForEvent("download");
  await page.getByRole("link", { name: "orb_data.csv を保存" }).click();
  const file = await download;
  assert.equal(file.suggestedFilename(), "orb_data.csv");
  await file.saveAs(join(dir, "saved.csv"));
  assert.deepEqual(readFileSync(join(dir, "saved.csv")), readFileSync(flown));

  await orbit.getByRole("button", { name: "close" }).click();
  assert.equal(await orbit.isHidden(), true);
  assert.equal(await trace.isVisible(), true, "the run's window stays");
  assert.deepEqual(errors, []);
  await context.close();
});

// A burn of more than 1000 rows (a slow burn from altitude): the replay's
// error 9, as ruvo_obt gives it, and the file is still there to save.
test("the orbit button on a trajectory of more than 1000 rows: error 9, and the file still saved", async () => {
  const { page, context, errors } = await openPage(browser);
  const entries = { "高度（km）": "10000", "噴射後質量比": "0.05", "流量（kg/s）": "4", "排気速度（m/s）": "8000" };
  for (const [label, text] of Object.entries(entries)) await page.getByLabel(label, { exact: true }).fill(text);
  await page.getByRole("button", { name: "OK", exact: true }).click();
  await page.getByRole("checkbox", { name: "噴射軌道ﾃﾞｰﾀ出力" }).check();
  await page.getByRole("button", { name: "start" }).click();
  await page.clock.runFor(4000);
  for (let text = ""; !text.startsWith("噴射が終了"); ) {
    assert.ok(await runUntilBox(page), "the burn ends");
    text = (await takeBox(page)).text;
  }
  await page.getByRole("button", { name: "stop" }).click();
  await page.getByRole("button", { name: "orbit" }).click();
  await page.locator("dialog.message.critical[open]").waitFor();
  assert.deepEqual(await takeBox(page), { title: "error", text: "ｴﾗｰが発生しました。(ｺｰﾄﾞ 9)\norb_data.csv" });
  const download = page.waitForEvent("download");
  await page.getByRole("link", { name: "orb_data.csv を保存" }).click();
  await (await download).saveAs(join(dir, "long.csv"));
  const saved = readFileSync(join(dir, "long.csv"), "latin1").split("\r\n").filter((l) => l);
  assert.ok(saved.length > 1001, `${saved.length} lines`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("1024x768: frmOrbit at the desktop's layout, every control inside it", async () => {
  const { page, context } = await openSitePage(browser, "replay.html", { width: 1024, height: 768 });
  await choose(page, flown);
  await page.locator("#frmOrbit:not([hidden])").waitFor();
  const boxes = await page.evaluate(() => {
    const body = document.querySelector("#frmOrbit > .body").getBoundingClientRect();
    const at = (e) => {
      const r = e.getBoundingClientRect();
      return [r.left - body.left, r.top - body.top, r.width, r.height];
    };
    const controls = [...document.querySelectorAll("button, input, output, a")].filter((e) => !e.closest("[hidden]"));
    return {
      body: [body.width, body.height],
      picture: at(document.querySelector('[data-picture="orbit"]')),
      start: at([...document.querySelectorAll("#frmOrbit button")].find((b) => b.textContent === "start")),
      close: at([...document.querySelectorAll("#frmOrbit button")].find((b) => b.textContent === "close")),
      labels: [...document.querySelectorAll("#frmOrbit output")].map(at),
      tips: [...document.querySelectorAll("#frmOrbit output")].map((o) => o.title),
      outside: controls
        .map((e) => e.getBoundingClientRect())
        .filter((r) => r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight).length,
      scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    };
  });
  assert.deepEqual(boxes.body, [321, 411]);
  assert.deepEqual(boxes.picture, [8, 8, 305, 305]);
  assert.deepEqual(boxes.start, [176, 376, 57, 25]);
  assert.deepEqual(boxes.close, [240, 376, 57, 25]);
  assert.deepEqual(
    boxes.labels.map(([l, t]) => [l, t]),
    [[24, 320], [24, 336], [24, 352], [24, 368], [176, 320], [176, 336], [176, 352]],
  );
  assert.deepEqual(boxes.tips, ["", "発射地点の水平面からの高度", "実高度=動径-地球半径", "発射地点の垂直面からの距離", "", "", ""]);
  for (const [l, t, w, h] of [...boxes.labels, boxes.start, boxes.close])
    assert.ok(l >= 0 && t >= 0 && l + w <= 321 && t + h <= 411, `${[l, t, w, h]} inside frmOrbit`);
  assert.equal(boxes.outside, 0, "no control outside the screen");
  assert.equal(boxes.scroll, 0);
  await context.close();
});
