// The experiment log (実験記録) on the page: every launch and jet experiment
// kept in the browser's own storage (IndexedDB), so that it survives a
// reload and a restart of the browser; listed, renamed, deleted and ticked
// in the 実験記録 window, the ticked runs' charts overlaid (uPlot), saved as
// the desktop's CSV and JSON, and a desktop log read in.
//
// A run is kept as the desktop's JSON holds it (ruvo_log.json: id, name,
// kind, started, end, launch, burnout, elements, series), its head and its
// series in two stores, so that the list reads no series. Every change is
// one transaction: a change the browser refuses (a full storage) changes
// nothing, and the user is told.

const LOG_TITLE = "実験記録";
const LOG_FORMAT = "ruvo-experiment-log";
const LOG_VERSION = 1;

// The ten colours of the runs, in the order the runs are ticked, as the
// desktop's charts draw them.
const RUN_COLORS = [
  "#1f5fd0",
  "#d62728",
  "#1e9e3a",
  "#ff8c00",
  "#8e44ad",
  "#00a5b5",
  "#e0339a",
  "#8b5a2b",
  "#222222",
  "#a8a800",
];
// The most runs a chart draws at once, as on the desktop.
const MAX_CHART_RUNS = 50;
// The longest name a run keeps, characters.
const MAX_NAME_LENGTH = 200;

// ---------------------------------------------------------------- storage

interface RunStore {
  // Every run's head (no series), by number.
  heads(): Promise<RunHead[]>;
  // The runs `ids` whole, in that order (a number no longer kept is left out).
  runs(ids: number[]): Promise<RunObject[]>;
  // Keeps `runs` in one transaction; the runs as kept. A run of id 0 takes
  // the store's next number there, and then, without a name, `named`'s
  // name for it: two tabs keeping runs at once never take one number.
  put(runs: RunObject[], named?: (run: RunObject) => string): Promise<RunObject[]>;
  rename(id: number, name: string): Promise<void>;
  remove(ids: number[]): Promise<void>;
  nextId(): Promise<number>;
  readonly lasting: boolean; // false: kept in memory only
}

function splitRun(run: RunObject): { head: RunHead; series: { id: number; series: SeriesObject } } {
  const { series, ...head } = run;
  return { head, series: { id: run.id, series } };
}

function idbRequest<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function idbDone(t: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    t.oncomplete = () => resolve();
    t.onabort = () => reject(t.error ?? new DOMException("aborted", "AbortError"));
    t.onerror = () => reject(t.error);
  });
}

class IdbRunStore implements RunStore {
  readonly lasting = true;
  private constructor(private readonly db: IDBDatabase) {}

  static async open(): Promise<IdbRunStore> {
    const r = indexedDB.open("ruvo-log", 1);
    r.onupgradeneeded = () => {
      const db = r.result;
      db.createObjectStore("heads", { keyPath: "id" });
      db.createObjectStore("series", { keyPath: "id" });
      db.createObjectStore("meta");
    };
    const db = await idbRequest(r);
    // Another tab with a newer page asks for the database: let it go.
    db.onversionchange = () => db.close();
    return new IdbRunStore(db);
  }

  async heads(): Promise<RunHead[]> {
    const t = this.db.transaction("heads", "readonly");
    const all = (await idbRequest(t.objectStore("heads").getAll())) as RunHead[];
    return all.sort((a, b) => a.id - b.id);
  }

  async runs(ids: number[]): Promise<RunObject[]> {
    const t = this.db.transaction(["heads", "series"], "readonly");
    const heads = t.objectStore("heads"), series = t.objectStore("series");
    const out: RunObject[] = [];
    for (const id of ids) {
      const h = (await idbRequest(heads.get(id))) as RunHead | undefined;
      const s = (await idbRequest(series.get(id))) as { series: SeriesObject } | undefined;
      if (h && s) out.push({ ...h, series: s.series });
    }
    return out;
  }

  async put(runs: RunObject[], named?: (run: RunObject) => string): Promise<RunObject[]> {
    const t = this.db.transaction(["heads", "series", "meta"], "readwrite");
    const done = idbDone(t);
    const meta = t.objectStore("meta");
    let next = ((await idbRequest(meta.get("next_id"))) as number | undefined) ?? 1;
    const kept: RunObject[] = [];
    try {
      for (const run of runs) {
        const r = run.id ? run : { ...run, id: next };
        if (!r.name && named) r.name = named(r);
        next = Math.max(next, r.id + 1);
        const { head, series } = splitRun(r);
        t.objectStore("heads").put(head);
        t.objectStore("series").put(series);
        kept.push(r);
      }
      meta.put(next, "next_id");
    } catch (e) {
      // Nothing of the change is kept.
      t.abort();
      await done.catch(() => undefined);
      throw e;
    }
    await done;
    return kept;
  }

  async rename(id: number, name: string): Promise<void> {
    const t = this.db.transaction("heads", "readwrite");
    const done = idbDone(t);
    const h = (await idbRequest(t.objectStore("heads").get(id))) as RunHead | undefined;
    if (h) t.objectStore("heads").put({ ...h, name });
    await done;
  }

  async remove(ids: number[]): Promise<void> {
    const t = this.db.transaction(["heads", "series"], "readwrite");
    const done = idbDone(t);
    for (const id of ids) {
      t.objectStore("heads").delete(id);
      t.objectStore("series").delete(id);
    }
    await done;
  }

  async nextId(): Promise<number> {
    const t = this.db.transaction("meta", "readonly");
    return ((await idbRequest(t.objectStore("meta").get("next_id"))) as number | undefined) ?? 1;
  }
}

// Where the browser gives no storage (a private window of some browsers):
// the log lasts as long as the page, and the window says so.
class MemoryRunStore implements RunStore {
  readonly lasting = false;
  private kept = new Map<number, RunObject>();
  private next = 1;
  async heads(): Promise<RunHead[]> {
    return [...this.kept.values()].map((r) => splitRun(r).head).sort((a, b) => a.id - b.id);
  }
  async runs(ids: number[]): Promise<RunObject[]> {
    return ids.flatMap((id) => (this.kept.has(id) ? [this.kept.get(id) as RunObject] : []));
  }
  async put(runs: RunObject[], named?: (run: RunObject) => string): Promise<RunObject[]> {
    return runs.map((run) => {
      const r = run.id ? run : { ...run, id: this.next };
      if (!r.name && named) r.name = named(r);
      this.next = Math.max(this.next, r.id + 1);
      this.kept.set(r.id, r);
      return r;
    });
  }
  async rename(id: number, name: string): Promise<void> {
    const r = this.kept.get(id);
    if (r) this.kept.set(id, { ...r, name });
  }
  async remove(ids: number[]): Promise<void> {
    for (const id of ids) this.kept.delete(id);
  }
  async nextId(): Promise<number> {
    return this.next;
  }
}

// The message for a change the storage refused.
function storageProblem(e: unknown, what: string): string {
  const name = e instanceof DOMException ? e.name : "";
  if (name === "QuotaExceededError")
    return (
      `ブラウザの保存領域がいっぱいのため、${what}。\n` +
      "これまでの記録はそのまま残っています。いらない実験を JSON保存 してから削除すると、空きができます。"
    );
  return `${what}。(${e instanceof Error ? e.message : String(e)})`;
}

// Local time as the desktop's log writes a start: 2026-12-14T10:05:03.250.
function localIso(ms: number): string {
  const d = new Date(ms);
  const p = (n: number, w = 2) => String(n).padStart(w, "0");
  return (
    `${p(d.getFullYear(), 4)}-${p(d.getMonth() + 1)}-${p(d.getDate())}T` +
    `${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}.${p(d.getMilliseconds(), 3)}`
  );
}

// ---------------------------------------------------------------- keeping runs

// Keeps the runs the page flies: a launch at its burnout and again at its
// end (the second replaces the first, keeping a name the user gave
// meanwhile; a run deleted meanwhile stays deleted), a jet experiment at
// its end. Changes are made one after the other, in the order they came.
class RunKeeper {
  private queue: Promise<void> = Promise.resolve();
  private last: { startedMs: number; id: number } | null = null;

  constructor(
    private readonly engine: Engine,
    readonly store: RunStore,
    private readonly changed: () => void,
  ) {}

  // After a change: `work` runs when the changes before it are done; a
  // refusal is told.
  enqueue(work: () => Promise<void>, what: string): Promise<void> {
    this.queue = this.queue.then(work).catch((e: unknown) => {
      void messageBox({ text: storageProblem(e, what), icon: "exclamation", title: LOG_TITLE });
    });
    return this.queue;
  }

  // Once every change asked for so far is made.
  idle(): Promise<void> {
    return this.queue;
  }

  keep(flight: FlightObject | null): void {
    if (!flight) return;
    const { startedMs, ...members } = flight;
    void this.enqueue(async () => {
      const again = this.last && this.last.startedMs === startedMs ? this.last.id : 0;
      let name = "";
      if (again) {
        const [before] = await this.store.runs([again]);
        if (!before) return; // deleted meanwhile
        name = before.name;
      }
      const run: RunObject = { ...members, id: again, name, started: localIso(startedMs) };
      const [kept] = await this.store.put([run], (r) => this.engine.defaultRunName(r, r.id));
      this.last = { startedMs, id: kept.id };
      this.changed();
    }, "実験を記録できませんでした");
  }
}

// ---------------------------------------------------------------- files

// JSON with every object's members in name order, as the desktop writes
// its log (compact).
function sortedJson(v: unknown): string {
  if (Array.isArray(v)) return `[${v.map(sortedJson).join(",")}]`;
  if (v && typeof v === "object") {
    const o = v as Record<string, unknown>;
    return `{${Object.keys(o)
      .sort()
      .map((k) => `${JSON.stringify(k)}:${sortedJson(o[k])}`)
      .join(",")}}`;
  }
  return JSON.stringify(v ?? null);
}

function logJson(runs: RunObject[], nextId: number): string {
  const next = Math.max(nextId, ...runs.map((r) => r.id + 1), 1);
  return sortedJson({ format: LOG_FORMAT, next_id: next, runs, version: LOG_VERSION });
}

// The runs of a JSON log's text, each checked as the desktop checks one;
// or the reason it holds none.
function parseLog(engine: Engine, text: string): { runs: RunObject[] } | { why: string } {
  let o: unknown;
  try {
    o = JSON.parse(text);
  } catch (e) {
    return { why: `JSON として読めません (${e instanceof Error ? e.message : String(e)})` };
  }
  const log = o as { format?: unknown; version?: unknown; runs?: unknown };
  if (!log || typeof log !== "object" || log.format !== LOG_FORMAT) return { why: "実験記録のファイルではありません" };
  if (log.version !== LOG_VERSION) return { why: "この版のプログラムでは読めない形式です" };
  if (!Array.isArray(log.runs)) return { why: "記録の一覧 (runs) がありません" };
  const seen = new Set<number>();
  for (const r of log.runs) {
    const c = engine.checkRun(r);
    if (!c.ok) return { why: c.why };
    const id = (r as RunObject).id;
    if (seen.has(id)) return { why: `番号 ${id} の記録が二つあります` };
    seen.add(id);
  }
  return { runs: log.runs as RunObject[] };
}

// ---------------------------------------------------------------- charts

type ChartKind = "all" | "altitude" | "speed" | "energy" | "profile" | "track";
const CHART_TABS: { kind: ChartKind; title: string }[] = [
  { kind: "all", title: "すべて" },
  { kind: "altitude", title: "高度" },
  { kind: "speed", title: "速度" },
  { kind: "energy", title: "エネルギー" },
  { kind: "profile", title: "高度と地上距離" },
  { kind: "track", title: "地上軌跡" },
];

interface ChartPlot {
  title: string;
  x: string;
  y: string;
  xs: keyof SeriesValues;
  ys: keyof SeriesValues;
  burnout?: boolean;
}
const CHART_PLOTS: Record<Exclude<ChartKind, "all" | "track">, ChartPlot> = {
  altitude: { title: "高度", x: "時間 (s)", y: "高度 (km)", xs: "time", ys: "altitude" },
  speed: { title: "速度", x: "時間 (s)", y: "速度 (km/s)", xs: "time", ys: "speed" },
  energy: {
    title: "比力学的エネルギー ε（● 燃焼終了）",
    x: "時間 (s)",
    y: "ε (MJ/kg)",
    xs: "time",
    ys: "energy",
    burnout: true,
  },
  profile: { title: "高度と地上距離", x: "地上距離 (km)", y: "高度 (km)", xs: "ground_distance", ys: "altitude" },
};

// A ground track cut where it crosses the date line, so that no line runs
// across the whole map.
function trackPieces(s: SeriesObject): [number[], number[]][] {
  const pieces: [number[], number[]][] = [];
  let lon: number[] = [], lat: number[] = [];
  for (let i = 0; i < s.time.length; ++i) {
    if (lon.length && Math.abs(s.longitude[i] - lon[lon.length - 1]) > 180) {
      pieces.push([lon, lat]);
      lon = [];
      lat = [];
    }
    lon.push(s.longitude[i]);
    lat.push(s.latitude[i]);
  }
  if (lon.length) pieces.push([lon, lat]);
  return pieces;
}

// One chart of `runs` drawn by uPlot into `host`, each run in its colour,
// with a legend of the runs' names under it. Each series has its own x
// values (uPlot's mode 2), so runs of different lengths need no joining.
function drawChart(host: HTMLElement, kind: Exclude<ChartKind, "all">, runs: RunObject[], width: number, height: number): uPlot {
  const series: uPlot.Series[] = [{}];
  const data: uPlot.AlignedData = [null] as unknown as uPlot.AlignedData;
  const push = (xs: number[], ys: number[], color: string) => {
    series.push({
      facets: [
        { scale: "x", auto: true },
        { scale: "y", auto: true },
      ],
      stroke: color,
      width: 1.5,
      paths: uPlot.paths.linear?.(),
      points: { show: false },
    } as uPlot.Series);
    (data as unknown as (number[][] | null)[]).push([xs, ys]);
  };
  // The burnout of each run, a dot in its colour ringed in white.
  const marks: { x: number; y: number; color: string }[] = [];
  let title: string, xLabel: string, yLabel: string;
  if (kind === "track") {
    title = "地上軌跡";
    xLabel = "経度 (度)";
    yLabel = "緯度 (度)";
    runs.forEach((r, i) => {
      for (const [lon, lat] of trackPieces(r.series)) push(lon, lat, RUN_COLORS[i % RUN_COLORS.length]);
    });
  } else {
    const plot = CHART_PLOTS[kind];
    ({ title, x: xLabel, y: yLabel } = plot);
    runs.forEach((r, i) => {
      const color = RUN_COLORS[i % RUN_COLORS.length];
      push(r.series[plot.xs], r.series[plot.ys], color);
      const b = r.series.powered - 1;
      if (plot.burnout && r.burnout && b >= 0) marks.push({ x: r.series[plot.xs][b], y: r.series[plot.ys][b], color });
    });
  }
  const box = document.createElement("figure");
  box.className = "run-chart";
  box.dataset.chart = kind;
  const legend = document.createElement("figcaption");
  legend.className = "run-legend";
  runs.forEach((r, i) => {
    const entry = document.createElement("span");
    const line = document.createElement("span");
    line.textContent = "━━";
    line.style.color = RUN_COLORS[i % RUN_COLORS.length];
    entry.append(line, ` ${r.name}`);
    legend.append(entry);
  });
  host.append(box);
  const track = kind === "track";
  const opts: uPlot.Options = {
    mode: 2,
    title,
    width,
    height,
    legend: { show: false },
    cursor: { drag: { x: false, y: false } },
    scales: {
      x: { time: false, auto: !track, range: track ? [-180, 180] : undefined },
      y: { auto: !track, range: track ? [-90, 90] : undefined },
    },
    axes: [
      { label: xLabel, splits: track ? () => [-180, -120, -60, 0, 60, 120, 180] : undefined },
      { label: yLabel, splits: track ? () => [-90, -60, -30, 0, 30, 60, 90] : undefined },
    ],
    series,
    hooks: marks.length
      ? {
          draw: [
            (u: uPlot) => {
              const g = u.ctx, ratio = window.devicePixelRatio || 1;
              g.save();
              for (const m of marks) {
                g.beginPath();
                g.arc(u.valToPos(m.x, "x", true), u.valToPos(m.y, "y", true), 4.5 * ratio, 0, 2 * Math.PI);
                g.fillStyle = m.color;
                g.fill();
                g.lineWidth = 1.5 * ratio;
                g.strokeStyle = "#fff";
                g.stroke();
              }
              g.restore();
            },
          ],
        }
      : track
      ? {
          // The world map under the plot area, pale so that every run stays clear.
          drawClear: [
            (u: uPlot) => {
              const map = document.querySelector<HTMLImageElement>("img.log-map");
              if (!map || !map.complete) return;
              const { left, top, width: w, height: h } = u.bbox;
              u.ctx.save();
              u.ctx.globalAlpha = 0.55;
              u.ctx.drawImage(map, left, top, w, h);
              u.ctx.restore();
            },
          ],
        }
      : {},
  };
  const chart = new uPlot(opts, data, box);
  box.append(legend);
  return chart;
}

// ---------------------------------------------------------------- the window

class RecordWindow {
  readonly window: FloatingWindow;
  private readonly table: HTMLTableElement;
  private readonly tbody: HTMLTableSectionElement;
  private readonly tabs: HTMLButtonElement[] = [];
  private readonly chartArea: HTMLDivElement;
  private readonly hint: HTMLParagraphElement;
  private readonly fileInput: HTMLInputElement;
  readonly buttons: Record<string, HTMLButtonElement> = {};
  private heads: RunHead[] = [];
  private readonly ticked = new Set<number>();
  private tab: ChartKind = "all";
  private charts: uPlot[] = [];
  private drawn = 0; // the latest chart drawing asked for: older ones give way

  constructor(
    private readonly engine: Engine,
    private readonly keeper: RunKeeper,
    at: () => { left: number; top: number },
  ) {
    this.window = new FloatingWindow(LOG_TITLE, at);
    this.window.element.classList.add("record-window");
    const body = this.window.body;
    body.classList.replace("at", "record-body");

    const scroller = document.createElement("div");
    scroller.className = "run-table";
    this.table = document.createElement("table");
    const head = this.table.createTHead().insertRow();
    const tickHead = document.createElement("th");
    tickHead.textContent = "選択";
    tickHead.title = "チェックした実験をグラフにし、削除・保存します";
    head.append(tickHead);
    for (const c of engine.tableColumns()) {
      const th = document.createElement("th");
      th.textContent = c.head;
      th.title = c.tip;
      head.append(th);
    }
    this.tbody = this.table.createTBody();
    scroller.append(this.table);

    const row = (cls: string) => {
      const r = document.createElement("div");
      r.className = `record-row ${cls}`;
      return r;
    };
    const button = (parent: HTMLElement, name: string, caption: string, tip: string, action: () => void) => {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = caption;
      b.title = tip;
      b.addEventListener("click", action);
      parent.append(b);
      this.buttons[name] = b;
      return b;
    };
    const rule = "チェックした実験を保存します（チェックがなければ全部）";
    const tableButtons = row("table-buttons");
    button(tableButtons, "cmdAll", "全て選択", "すべての実験にチェックを入れます", () => this.tickAll(true));
    button(tableButtons, "cmdNone", "選択解除", "すべてのチェックを外します", () => this.tickAll(false));
    button(tableButtons, "cmdDelete", "削除", "チェックした実験を記録から削除します", () => void this.deleteTicked());
    const spacer = document.createElement("span");
    spacer.className = "spacer";
    const ruleLabel = document.createElement("span");
    ruleLabel.textContent = "保存：チェックした実験（なければ全部）";
    ruleLabel.title = rule;
    tableButtons.append(spacer, ruleLabel);
    button(
      tableButtons,
      "cmdCsv",
      "CSV保存",
      `${rule}：表計算ソフト用。時間ごとの値は、名前に _series を付けたもう一つのファイルに保存します`,
      () => void this.saveCsv(),
    );
    button(tableButtons, "cmdJson", "JSON保存", `${rule}：全データ`, () => void this.saveJson());
    button(
      tableButtons,
      "cmdImport",
      "JSON読込",
      "JSON保存 した実験記録（デスクトップ版の ruvo_log.json も）を読み込み、記録に加えます",
      () => this.fileInput.click(),
    );
    this.fileInput = document.createElement("input");
    this.fileInput.type = "file";
    this.fileInput.accept = ".json,application/json";
    this.fileInput.hidden = true;
    this.fileInput.addEventListener("change", () => {
      const f = this.fileInput.files?.[0];
      this.fileInput.value = "";
      if (f) void this.importFile(f);
    });
    tableButtons.append(this.fileInput);

    const tabRow = row("chart-tabs");
    tabRow.setAttribute("role", "tablist");
    for (const t of CHART_TABS) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = t.title;
      b.setAttribute("role", "tab");
      b.addEventListener("click", () => {
        this.tab = t.kind;
        void this.drawCharts();
      });
      tabRow.append(b);
      this.tabs.push(b);
    }
    this.chartArea = document.createElement("div");
    this.chartArea.className = "chart-area";
    this.chartArea.setAttribute("role", "tabpanel");
    const chartButtons = row("chart-buttons");
    this.hint = document.createElement("p");
    this.hint.className = "hint";
    chartButtons.append(this.hint);
    button(chartButtons, "cmdPng", "PNG保存", "表示中のグラフを PNG 画像で保存します", () => this.savePng());
    button(chartButtons, "cmdClose", "close", "実験記録を閉じます", () => this.window.hide());
    const map = document.createElement("img");
    map.className = "log-map";
    map.src = "worldmap.png";
    map.alt = "";
    map.hidden = true;
    map.addEventListener("load", () => {
      if (this.tab === "track" || this.tab === "all") void this.drawCharts();
    });
    body.append(scroller, tableButtons, tabRow, this.chartArea, chartButtons, map);

    // A JSON log dropped on the window is read in, as JSON読込 does.
    this.window.element.addEventListener("dragover", (e) => e.preventDefault());
    this.window.element.addEventListener("drop", (e) => {
      e.preventDefault();
      const f = e.dataTransfer?.files[0];
      if (f) void this.importFile(f);
    });
  }

  async open(): Promise<void> {
    this.window.show();
    await this.reload();
  }

  // The list read again from the storage, keeping the ticks of the runs
  // still in it; the charts follow.
  async reload(): Promise<void> {
    try {
      this.heads = await this.keeper.store.heads();
    } catch (e) {
      void messageBox({ text: storageProblem(e, "実験記録を読めませんでした"), icon: "exclamation", title: LOG_TITLE });
      return;
    }
    const ids = new Set(this.heads.map((h) => h.id));
    for (const id of [...this.ticked]) if (!ids.has(id)) this.ticked.delete(id);
    this.fillTable();
    await this.drawCharts();
  }

  private fillTable(): void {
    this.tbody.replaceChildren();
    for (const h of this.heads) {
      const cells = this.engine.tableCells({ ...h, series: EMPTY_SERIES });
      if (!cells) continue;
      const tr = this.tbody.insertRow();
      tr.dataset.id = String(h.id);
      const tick = document.createElement("input");
      tick.type = "checkbox";
      tick.checked = this.ticked.has(h.id);
      tick.setAttribute("aria-label", `選択 ${h.name}`);
      tick.addEventListener("change", () => {
        if (tick.checked) this.ticked.add(h.id);
        else this.ticked.delete(h.id);
        void this.drawCharts();
      });
      tr.insertCell().append(tick);
      cells.forEach((text, i) => {
        const td = tr.insertCell();
        td.textContent = text;
        if (i === 1) {
          td.className = "name";
          td.title = "ダブルクリックで名前を変更できます";
          td.addEventListener("dblclick", () => this.editName(td, h));
        } else if (i > 4) td.className = "number";
      });
    }
    if (!this.keeper.store.lasting)
      this.hint.dataset.note = "このブラウザでは記録を保存できないため、ページを閉じると消えます。";
  }

  // The name edited in place: Enter or leaving the cell keeps it, Escape
  // gives the old one back.
  private editName(td: HTMLTableCellElement, h: RunHead): void {
    if (td.querySelector("input")) return;
    const input = document.createElement("input");
    input.value = h.name;
    input.maxLength = MAX_NAME_LENGTH;
    input.setAttribute("aria-label", "名前");
    td.replaceChildren(input);
    input.focus();
    input.select();
    let done = false;
    const finish = (keep: boolean) => {
      if (done) return;
      done = true;
      const name = input.value.trim().slice(0, MAX_NAME_LENGTH);
      td.textContent = keep && name ? name : h.name;
      if (!keep || !name || name === h.name) return;
      void this.keeper.enqueue(async () => {
        await this.keeper.store.rename(h.id, name);
        await this.reload();
      }, "名前を変更できませんでした");
    };
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter" && !e.isComposing) finish(true);
      else if (e.key === "Escape") finish(false);
    });
    input.addEventListener("blur", () => finish(true));
  }

  private tickAll(on: boolean): void {
    this.ticked.clear();
    if (on) for (const h of this.heads) this.ticked.add(h.id);
    for (const box of this.tbody.querySelectorAll<HTMLInputElement>("input[type=checkbox]")) box.checked = on;
    void this.drawCharts();
  }

  // The ticked runs' numbers in table order.
  private tickedIds(): number[] {
    return this.heads.filter((h) => this.ticked.has(h.id)).map((h) => h.id);
  }

  private async deleteTicked(): Promise<void> {
    const ids = this.tickedIds();
    if (ids.length === 0) {
      await messageBox({ text: "削除する実験の「選択」にチェックを入れてください。", icon: "information", title: LOG_TITLE });
      return;
    }
    if (!(await askYesNo(`チェックした ${ids.length} 件の実験を記録から削除しますか？`, LOG_TITLE))) return;
    await this.keeper.enqueue(async () => {
      await this.keeper.store.remove(ids);
      await this.reload();
    }, "実験を削除できませんでした");
  }

  // What CSV and JSON save: the ticked runs, or every run when none is ticked.
  private async exportRuns(): Promise<RunObject[] | null> {
    const ids = this.ticked.size ? this.tickedIds() : this.heads.map((h) => h.id);
    if (ids.length === 0) {
      await messageBox({ text: "保存する実験がありません。", icon: "information", title: LOG_TITLE });
      return null;
    }
    return this.keeper.store.runs(ids);
  }

  private async saveCsv(): Promise<void> {
    const runs = await this.exportRuns();
    if (!runs) return;
    const files = this.engine.csvFiles(runs);
    saveDownload("ruvo_log.csv", files.runs, "text/csv");
    saveDownload("ruvo_log_series.csv", files.series, "text/csv");
  }

  private async saveJson(): Promise<void> {
    const runs = await this.exportRuns();
    if (!runs) return;
    saveDownload("ruvo_runs.json", logJson(runs, await this.keeper.store.nextId()), "application/json");
  }

  // A JSON log read in: every run checked first, then all kept under new
  // numbers of this log (their names and starts as they were), or none.
  async importFile(file: File): Promise<void> {
    const tell = (text: string, icon: Icon) => messageBox({ text, icon, title: LOG_TITLE });
    if (file.size > 256 * 1024 * 1024) {
      await tell(`${file.name} は大きすぎて読み込めません。`, "exclamation");
      return;
    }
    const parsed = parseLog(this.engine, await file.text());
    if ("why" in parsed) {
      await tell(`${file.name} を読み込めませんでした。\n${parsed.why}`, "exclamation");
      return;
    }
    const runs = parsed.runs.map((r) => ({ ...r, id: 0, name: r.name.slice(0, MAX_NAME_LENGTH) }));
    await this.keeper.enqueue(async () => {
      await this.keeper.store.put(runs);
      await this.reload();
      await tell(`${file.name} から ${runs.length} 件の実験を読み込みました。`, "information");
    }, "実験記録を読み込めませんでした");
  }

  // The charts of the ticked runs, on the tab on show.
  private async drawCharts(): Promise<void> {
    const asked = ++this.drawn;
    this.tabs.forEach((b, i) => b.setAttribute("aria-selected", String(CHART_TABS[i].kind === this.tab)));
    const ids = this.tickedIds();
    const shown = ids.slice(0, MAX_CHART_RUNS);
    let runs: RunObject[] = [];
    try {
      runs = shown.length ? await this.keeper.store.runs(shown) : [];
    } catch (e) {
      void messageBox({ text: storageProblem(e, "実験記録を読めませんでした"), icon: "exclamation", title: LOG_TITLE });
    }
    if (asked !== this.drawn || !this.window.open) return;
    for (const c of this.charts) c.destroy();
    this.charts = [];
    this.chartArea.replaceChildren();
    this.hint.textContent =
      ids.length > shown.length
        ? `チェックした ${ids.length} 件のうち、初めの ${shown.length} 件のグラフを表示しています。`
        : "表の「選択」にチェックを入れた実験のグラフを重ねて表示します。";
    if (this.hint.dataset.note) this.hint.textContent += ` ${this.hint.dataset.note}`;
    if (runs.length === 0) return;
    const area = this.chartArea.getBoundingClientRect();
    const kinds: Exclude<ChartKind, "all">[] =
      this.tab === "all" ? ["altitude", "speed", "energy", "profile", "track"] : [this.tab];
    this.chartArea.classList.toggle("grid", this.tab === "all");
    const legendRoom = 20 + 16 * Math.ceil(runs.length / 3);
    const w = this.tab === "all" ? Math.floor((area.width - 24) / 3) : Math.floor(area.width - 8);
    const h = this.tab === "all" ? Math.floor((area.height - 12) / 2) : Math.floor(area.height - 6);
    for (const k of kinds) this.charts.push(drawChart(this.chartArea, k, runs, Math.max(w, 160), Math.max(h - legendRoom, 120)));
  }

  // The chart on show as a PNG: its plots and legends on white.
  private savePng(): void {
    if (this.charts.length === 0) {
      void messageBox({ text: "グラフにする実験の「選択」にチェックを入れてください。", icon: "information", title: LOG_TITLE });
      return;
    }
    const figures = [...this.chartArea.querySelectorAll<HTMLElement>("figure")];
    const area = this.chartArea.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const out = document.createElement("canvas");
    out.width = Math.ceil(area.width * ratio);
    out.height = Math.ceil(area.height * ratio);
    const g = out.getContext("2d") as CanvasRenderingContext2D;
    g.fillStyle = "#fff";
    g.fillRect(0, 0, out.width, out.height);
    g.scale(ratio, ratio);
    figures.forEach((f, i) => {
      const at = f.getBoundingClientRect();
      const x = at.left - area.left, y = at.top - area.top;
      const plot = this.charts[i];
      const title = f.querySelector<HTMLElement>(".u-title");
      g.fillStyle = "#000";
      g.font = `bold 13px ${getComputedStyle(document.body).fontFamily}`;
      g.textAlign = "center";
      if (title) g.fillText(title.textContent ?? "", x + at.width / 2, y + 16);
      const canvasAt = plot.ctx.canvas.getBoundingClientRect();
      g.drawImage(plot.ctx.canvas, canvasAt.left - area.left, canvasAt.top - area.top, canvasAt.width, canvasAt.height);
      g.textAlign = "left";
      g.font = `12px ${getComputedStyle(document.body).fontFamily}`;
      let lx = x + 4;
      const ly = canvasAt.bottom - area.top + 16;
      f.querySelectorAll<HTMLElement>(".run-legend > span").forEach((e, j) => {
        const text = e.textContent ?? "";
        g.fillStyle = RUN_COLORS[j % RUN_COLORS.length];
        g.fillText("━━", lx, ly);
        g.fillStyle = "#000";
        g.fillText(text.slice(2), lx + 26, ly);
        lx += 34 + g.measureText(text).width;
      });
    });
    out.toBlob((blob) => {
      if (blob) saveDownload(`ruvo_${this.tab}.png`, blob, "image/png");
    }, "image/png");
  }
}

const EMPTY_SERIES: SeriesObject = {
  powered: 0,
  time: [],
  altitude: [],
  speed: [],
  flight_path_angle: [],
  ground_distance: [],
  latitude: [],
  longitude: [],
  energy: [],
};

// The log's storage: the browser's own, asked to last (not to be cleared
// when space runs short), or the page's memory where there is none.
async function openRunStore(): Promise<RunStore> {
  try {
    const store = await IdbRunStore.open();
    void navigator.storage?.persist?.().catch(() => false);
    return store;
  } catch {
    return new MemoryRunStore();
  }
}
