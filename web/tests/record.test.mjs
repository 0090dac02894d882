// The experiment log on the page: runs kept in the browser's storage across
// a reload, listed and charted, renamed and deleted, saved as the desktop's
// CSV (compared with `ruvo log export` of the same flights) and JSON, a
// desktop log read in, a damaged one refused, and a full storage told
// without losing what was kept.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, openPage, takeBox, fillEntries, launch, runUntilBox, BIN } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Three launches a class might compare: the default, a lower elevation and
// more of the rocket left at burnout.
const RUNS = [
  { entries: {}, args: [] },
  { entries: { "仰角（度）": "80" }, args: ["--elevation", "80"] },
  { entries: { "仰角（度）": "85", "噴射後質量比": "0.2" }, args: ["--ratio", "0.2"] },
];

// Flies a launch to its burnout and a few coast ticks, then closes it; the
// number of coast ticks it kept.
async function fly(page, entries) {
  await fillEntries(page, entries);
  await launch(page);
  assert.ok(await runUntilBox(page), "the burnout notice");
  while (await takeBox(page)) {}
  await page.clock.runFor(60);
  await page.getByRole("button", { name: "close", exact: true }).first().click();
  await page.clock.runFor(50);
}

async function openLog(page) {
  await page.getByRole("button", { name: "実験記録" }).click();
  await page.waitForFunction(() => document.querySelector("section[aria-label='実験記録']:not([hidden])"));
  await page.waitForTimeout(200);
}

// The next message box, once it opens (reading a file takes a moment).
async function nextBox(page) {
  await page.locator("dialog.message[open]").waitFor();
  return takeBox(page);
}

const rows = (page) => page.locator("section[aria-label='実験記録'] tbody tr");

// The page's kept runs, whole, in number order.
const keptRuns = (page) =>
  page.evaluate(async () => {
    const store = window.ruvoPage.keeper.store;
    await window.ruvoPage.keeper.idle();
    return store.runs((await store.heads()).map((h) => h.id));
  });

// The `count` downloads `click` starts: their names and bytes.
async function downloads(page, count, click) {
  const started = [];
  const all = new Promise((resolve) => {
    const take = (d) => {
      started.push(d);
      if (started.length < count) return;
      page.off("download", take);
      resolve();
    };
    page.on("download", take);
  });
  await click();
  await all;
  return Promise.all(started.map(async (d) => ({ name: d.suggestedFilename(), bytes: readFileSync(await d.path()) })));
}

// The cells of a CSV line by line, the start's date and time (4th column)
// left out: the page's clock is the test's.
function withoutDates(bytes) {
  return bytes
    .toString("utf8")
    .split("\r\n")
    .map((line, i) => (i === 0 ? line : line.split(",").toSpliced(3, 1).join(",")));
}

test("three runs kept across a reload, charted, saved as the desktop's CSV and read back from its JSON", async () => {
  const { context, page, errors } = await openPage(browser);
  for (const r of RUNS) await fly(page, r.entries);
  const kept = await keptRuns(page);
  assert.equal(kept.length, 3);

  // The desktop keeps the same flights, with as many coast ticks each.
  const dir = mkdtempSync(join(tmpdir(), "ruvo-log-"));
  const db = join(dir, "ruvo_log.db");
  RUNS.forEach((r, i) => {
    const coast = kept[i].series.time.length - kept[i].series.powered;
    assert.ok(coast > 0, "a run kept its coast");
    execFileSync(join(BIN, "ruvo"), ["fly", ...r.args, "--coast-ticks", String(coast), "--log", db]);
  });
  execFileSync(join(BIN, "ruvo"), ["log", "export", "--log", db, "--out", join(dir, "desk.csv")]);
  execFileSync(join(BIN, "ruvo"), ["log", "export", "--log", db, "--out", join(dir, "desk.json")]);

  // A reload: the runs are still there, listed in order with their names.
  await page.reload();
  await page.clock.runFor(100);
  await page.locator("body.ready").waitFor();
  await openLog(page);
  assert.equal(await rows(page).count(), 3);
  assert.deepEqual(await rows(page).locator("td.name").allTextContents(), [
    "打上げ 1 (既定値)",
    "打上げ 2 (仰角 80.0°)",
    "打上げ 3 (噴射後質量比 0.20)",
  ]);

  // Ticked, every chart draws the three runs; the energy chart marks their burnouts.
  await page.getByRole("button", { name: "全て選択" }).click();
  await page.waitForFunction(() => document.querySelectorAll(".run-chart").length === 5);
  const charts = await page.evaluate(() =>
    [...document.querySelectorAll(".run-chart")].map((f) => ({
      kind: f.dataset.chart,
      legend: f.querySelectorAll(".run-legend > span").length,
    })),
  );
  assert.deepEqual(
    charts.map((c) => c.kind),
    ["altitude", "speed", "energy", "profile", "track"],
  );
  for (const c of charts) assert.equal(c.legend, 3, c.kind);
  const series = await page.evaluate(() => window.ruvoPage.record.charts.map((u) => u.series.length - 1));
  assert.deepEqual(series.slice(0, 4), [3, 3, 3, 3]);
  assert.ok(series[4] >= 3, "each ground track in one piece or more");

  // CSV: the desktop's bytes for the same runs, but for the dates; the
  // series CSV beside it, byte for byte.
  const [csv, samples] = await downloads(page, 2, () => page.getByRole("button", { name: "CSV保存" }).click());
  assert.equal(csv.name, "ruvo_log.csv");
  assert.deepEqual(withoutDates(csv.bytes), withoutDates(readFileSync(join(dir, "desk.csv"))));
  assert.deepEqual([...csv.bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.equal(samples.name, "ruvo_log_series.csv");
  assert.ok(samples.bytes.equals(readFileSync(join(dir, "desk_series.csv"))), "the series CSV");

  // JSON: the desktop's log format, which the desktop reads back.
  const [json] = await downloads(page, 1, () => page.getByRole("button", { name: "JSON保存" }).click());
  const log = JSON.parse(json.bytes.toString("utf8"));
  assert.equal(log.format, "ruvo-experiment-log");
  assert.equal(log.version, 1);
  assert.equal(log.runs.length, 3);
  writeFileSync(join(dir, "page.json"), json.bytes);
  const listed = execFileSync(join(BIN, "ruvo"), ["log", "list", "--log", join(dir, "page.json")], {
    encoding: "utf8",
  });
  assert.deepEqual(
    listed.split("\n").filter((l) => /^\d+\t/.test(l)).map((l) => l.split("\t").at(-1)),
    ["打上げ 1 (既定値)", "打上げ 2 (仰角 80.0°)", "打上げ 3 (噴射後質量比 0.20)"],
    listed,
  );

  // The desktop's log read in: three more runs, the same figures.
  await page.locator("section[aria-label='実験記録'] input[type=file]").setInputFiles(join(dir, "desk.json"));
  assert.match((await nextBox(page))?.text ?? "", /desk\.json から 3 件の実験を読み込みました。/);
  assert.equal(await rows(page).count(), 6);
  const all = await keptRuns(page);
  // The browser's maths library may differ from the desktop's in the last
  // bits; the shown digits (the CSV above) never did.
  for (let i = 0; i < 3; ++i) {
    for (const [key, v] of Object.entries(all[i].burnout)) {
      const d = all[i + 3].burnout[key];
      assert.ok(Math.abs(d - v) <= 1e-11 * Math.max(1, Math.abs(v)), `run ${i + 1} ${key}: ${d} against ${v}`);
    }
    assert.equal(all[i + 3].series.time.length, all[i].series.time.length);
  }
  // The desktop's runs saved again from the page: the desktop's CSV, dates
  // included, under the numbers this log gave them.
  await page.getByRole("button", { name: "選択解除" }).click();
  for (let i = 3; i < 6; ++i) await rows(page).nth(i).locator("input[type=checkbox]").check();
  const [again] = await downloads(page, 2, () => page.getByRole("button", { name: "CSV保存" }).click());
  const withoutIds = (bytes) =>
    bytes
      .toString("utf8")
      .split("\r\n")
      .map((line, i) => (i === 0 ? line : line.replace(/^\d+,/, "")));
  assert.deepEqual(withoutIds(again.bytes), withoutIds(readFileSync(join(dir, "desk.csv"))));
  assert.deepEqual(errors, []);
  await context.close();
});

test("a rename stays, a deletion asks first, and a jet experiment is kept as one", async () => {
  const { context, page, errors } = await openPage(browser);
  await fly(page, {});
  await fly(page, { "仰角（度）": "80" });
  await openLog(page);

  const name = rows(page).first().locator("td.name");
  await name.dblclick();
  await page.getByLabel("名前", { exact: true }).fill("東向きの打上げ");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelector("tbody td.name")?.textContent === "東向きの打上げ");

  // Deleting nothing ticked says how; the question's いいえ keeps the run.
  await page.getByRole("button", { name: "削除" }).click();
  assert.equal((await takeBox(page))?.text, "削除する実験の「選択」にチェックを入れてください。");
  await rows(page).nth(1).locator("input[type=checkbox]").check();
  await page.getByRole("button", { name: "削除" }).click();
  await page.getByRole("button", { name: "いいえ" }).click();
  assert.equal(await rows(page).count(), 2);
  await page.getByRole("button", { name: "削除" }).click();
  await page.getByRole("button", { name: "はい" }).click();
  await page.waitForFunction(() => document.querySelectorAll("section[aria-label='実験記録'] tbody tr").length === 1);

  // The thrust window's jet exp: one more run, of its own kind.
  await page.getByRole("button", { name: "thrust" }).click();
  await page.getByRole("button", { name: "jet exp" }).click();
  for (let i = 0; i < 200 && (await page.locator("dialog.message[open]").count()) === 0; ++i)
    await page.clock.runFor(50);
  while (await takeBox(page)) {}
  await page.waitForFunction(() => document.querySelectorAll("section[aria-label='実験記録'] tbody tr").length === 2);
  const kinds = await rows(page).locator("td:nth-child(4)").allTextContents();
  assert.deepEqual(kinds, ["打上げ", "噴射実験"]);

  await page.reload();
  await page.clock.runFor(100);
  await page.locator("body.ready").waitFor();
  await openLog(page);
  const names = await rows(page).locator("td.name").allTextContents();
  assert.equal(names.length, 2);
  assert.equal(names[0], "東向きの打上げ");
  assert.match(names[1], /^噴射実験 3 \(/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a damaged log is refused with its reason, and a full storage keeps what it had", async () => {
  const { context, page, errors } = await openPage(browser);
  await fly(page, {});
  await openLog(page);
  const dir = mkdtempSync(join(tmpdir(), "ruvo-log-"));
  const cases = [
    ["notjson.json", "{ runs: [", /notjson\.json を読み込めませんでした。\nJSON として読めません/],
    ["other.json", '{"format":"something-else","runs":[]}', /実験記録のファイルではありません/],
    ["version.json", '{"format":"ruvo-experiment-log","version":2,"runs":[]}', /この版のプログラムでは読めない形式です/],
    [
      "series.json",
      JSON.stringify({ format: "ruvo-experiment-log", version: 1, next_id: 2, runs: [{ id: 1, name: "x" }] }),
      /記録 1 の種類 \(kind\) か終わり方 \(end\) が不明です。/,
    ],
  ];
  const input = page.locator("section[aria-label='実験記録'] input[type=file]");
  for (const [file, text, message] of cases) {
    writeFileSync(join(dir, file), text);
    await input.setInputFiles(join(dir, file));
    const box = await nextBox(page);
    assert.match(box?.text ?? "", message, file);
    assert.equal(box?.title, "実験記録");
  }
  // A run with a series that is not numbers, inside an otherwise good log.
  const [good] = await keptRuns(page);
  const bad = structuredClone(good);
  bad.series.speed[2] = "fast";
  writeFileSync(join(dir, "bad.json"), JSON.stringify({ format: "ruvo-experiment-log", version: 1, runs: [good, bad] }));
  await input.setInputFiles(join(dir, "bad.json"));
  assert.match((await nextBox(page))?.text ?? "", /の系列 speed に数値でない値があります。/);
  assert.equal(await rows(page).count(), 1, "nothing of a refused file is kept");

  // The storage full at the next run: told, and the first run stays.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === "heads") throw new DOMException("full", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  await fillEntries(page, { "仰角（度）": "80" });
  await launch(page);
  assert.ok(await runUntilBox(page));
  const told = [];
  for (let box; (box = await takeBox(page)) || told.length < 2; ) {
    if (box) told.push(box.text);
    else await page.clock.runFor(50);
  }
  const full = told.find((t) => t.startsWith("ブラウザの保存領域がいっぱいのため、実験を記録できませんでした。"));
  assert.ok(full, told.join("\n"));
  assert.match(full, /これまでの記録はそのまま残っています。/);
  await page.reload();
  await page.clock.runFor(100);
  await page.locator("body.ready").waitFor();
  await openLog(page);
  assert.deepEqual(await rows(page).locator("td.name").allTextContents(), ["打上げ 1 (既定値)"]);
  assert.deepEqual(errors, []);
  await context.close();
});
