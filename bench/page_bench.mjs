// The browser edition's benchmarks, in Debian's headless chromium beside the
// native engine of the same run (scripts/web --bench):
//   open     the page opened from file:// until its windows are usable (goal: 1 s)
//   coast    a coast tick with every view drawn: the map with its range
//            overlay, the 3D panel, the side view, the zoom and the
//            satellite view (goal: 4 ms, a 60 fps frame's budget)
//   jet      the default jet experiment in the page against the native
//            engine_bench's (goal: at most 1.5 times the native time)
//   search   vexaro's default search (20000 kg, 80 to 90) in the page, from
//            jet exp to its box, a second search with the workers the first
//            left ready, against the desktop's search on one thread (ruvo
//            search --threads 1, the process's start included) of the same
//            run (goal: at most 3 times the native time); the first search,
//            its workers' engines still being built, told beside it
//   size     the site less the world map and the documents (goal: under 1 MB)
import { execFileSync } from "node:child_process";
import { readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { launchBrowser, PAGE_URL, LAB_URL, SITE, BIN } from "../web/tests/page.mjs";

const results = [];
function report(name, value, unit, goal, within) {
  results.push({ name, value, unit, goal, within });
  console.log(`${name.padEnd(42)} ${value.toFixed(2).padStart(9)} ${unit.padEnd(3)} goal ${goal} ${within ? "met" : "MISSED"}`);
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

const browser = await launchBrowser();

// ---- open: five fresh pages, the median.
const opens = [];
for (let i = 0; i < 5; ++i) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  await page.locator("body.ready").waitFor();
  opens.push(await page.evaluate(() => performance.getEntriesByName("ruvo-ready")[0].startTime));
  await context.close();
}
report("open from file:// until usable", median(opens), "ms", "1000 ms", median(opens) <= 1000);

// ---- coast: 300 coast ticks of the default launch with every view open.
{
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  await page.locator("body.ready").waitFor();
  const perTick = await page.evaluate(() => {
    const { session, trace } = window.ruvoPage;
    session.ok();
    trace.open();
    session.setViewOptions(true, true);
    trace.zoom.show();
    trace.satView.show();
    session.start();
    while (session.runOpen()) {
      const actions = session.tick();
      trace.render();
      if (actions.some((a) => a.kind === "engine")) break;
    }
    const times = [];
    for (let i = 0; i < 300; ++i) {
      const t0 = performance.now();
      session.tick();
      trace.render();
      times.push(performance.now() - t0);
    }
    times.sort((a, b) => a - b);
    return { median: times[150], p95: times[285] };
  });
  report("coast tick, every view drawn (median)", perTick.median, "ms", "4 ms", perTick.median <= 4);
  // The slowest ticks (the browser's own pauses among them), told as they are.
  report("coast tick, every view drawn (95th percentile)", perTick.p95, "ms", "-", true);
  await context.close();
}

// ---- jet: the default jet experiment, page against native. This machine's
// speed wanders (a shared virtual machine): the two are measured in turns,
// three rounds, and each one's best time is compared.
{
  const nativeBest = () =>
    Math.min(
      ...JSON.parse(
        execFileSync(
          join(BIN, "engine_bench"),
          ["--benchmark_filter=BM_DefaultJetExperiment", "--benchmark_repetitions=3", "--benchmark_format=json"],
          { encoding: "utf8" },
        ),
      )
        .benchmarks.filter((b) => b.run_type === "iteration")
        .map((b) => b.real_time), // ms, the benchmark's unit
    );
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  await page.locator("body.ready").waitFor();
  const pageBest = () =>
    page.evaluate(() => {
      const { engine } = window.ruvoPage;
      // Warmed up first, as the native benchmark is: the browser compiles the
      // engine's hot code again, optimised, once it has run a while.
      for (let i = 0; i < 20; ++i) engine.benchDefaultJetExperiment();
      let best = Infinity;
      for (let i = 0; i < 15; ++i) {
        const t0 = performance.now();
        engine.benchDefaultJetExperiment();
        best = Math.min(best, performance.now() - t0);
      }
      return best;
    });
  let nativeMs = Infinity, pageMs = Infinity;
  for (let round = 0; round < 3; ++round) {
    nativeMs = Math.min(nativeMs, nativeBest());
    pageMs = Math.min(pageMs, await pageBest());
  }
  report("jet experiment, native (engine_bench, best)", nativeMs, "ms", "-", true);
  report("jet experiment in the page (best)", pageMs, "ms", `${(1.5 * nativeMs).toFixed(1)} ms (1.5x)`, pageMs <= 1.5 * nativeMs);
  await context.close();
}

// ---- search: vexaro's default search, page against native, in turns as above.
{
  const nativeMs = () => {
    const t0 = performance.now();
    execFileSync(join(BIN, "ruvo"), ["search", "--threads", "1"], { encoding: "utf8" });
    return performance.now() - t0;
  };
  // From the click on jet exp until the result's box opens; the box is
  // closed. Two searches on one page: [first, second].
  const pageMs = async (workers) => {
    const context = await browser.newContext();
    if (workers) await context.addInitScript((n) => Object.defineProperty(navigator, "hardwareConcurrency", { get: () => n }), workers);
    const page = await context.newPage();
    await page.goto(LAB_URL);
    await page.locator("body.ready").waitFor();
    const search = () =>
      page.evaluate(
        () =>
          new Promise((resolve) => {
            const jet = [...document.querySelectorAll("button")].find((b) => b.textContent === "jet exp");
            const seen = new MutationObserver(() => {
              const box = document.querySelector("dialog.message[open]");
              if (!box) return;
              seen.disconnect();
              resolve(performance.now() - t0);
              box.querySelector("button").click();
            });
            seen.observe(document.body, { childList: true, subtree: true, attributes: true });
            const t0 = performance.now();
            jet.click();
          }),
      );
    const first = await search();
    // The download that follows the box, then the next search.
    await page.waitForFunction(() => [...document.querySelectorAll("button")].some((b) => b.textContent === "jet exp" && !b.disabled));
    const second = await search();
    await context.close();
    return [first, second];
  };
  let native = Infinity, page = Infinity, one = Infinity, cold = Infinity;
  const cores = await (async () => {
    const context = await browser.newContext();
    const p = await context.newPage();
    const n = await p.evaluate(() => navigator.hardwareConcurrency);
    await context.close();
    return n;
  })();
  for (let round = 0; round < 3; ++round) {
    native = Math.min(native, nativeMs());
    const [first, second] = await pageMs();
    cold = Math.min(cold, first);
    page = Math.min(page, second);
    one = Math.min(one, (await pageMs(1))[1]);
  }
  report("search 20000 kg 80-90, native one thread (best)", native, "ms", "-", true);
  report(`search in the page, ${Math.min(8, cores)} worker(s) (best)`, page, "ms", `${(3 * native).toFixed(1)} ms (3x)`, page <= 3 * native);
  report("search in the page, 1 worker (best)", one, "ms", "-", true);
  report("search in the page, the page's first (best)", cold, "ms", "-", true);
}
await browser.close();

// ---- size.
function files(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? files(join(dir, e.name)) : [join(dir, e.name)],
  );
}
const counted = files(SITE).filter((f) => {
  const r = relative(SITE, f);
  return !r.startsWith("docs/") && r !== "worldmap.png";
});
const bytes = counted.reduce((n, f) => n + statSync(f).size, 0);
report("site less the world map and the documents", bytes / 1024, "KiB", "1024 KiB", bytes < 1024 * 1024);

process.exitCode = results.every((r) => r.within) ? 0 : 1;
