// The thrust experiment program (vexaro) on the page: its one window,
// "ﾛｹｯﾄ噴射実験ｼﾐｭﾚｰｼｮﾝ", laid out as the desktop's (px of its interior),
// with the simulator's thrust chart and slider rows 8 px (120 twips) lower,
// the progress bar and the commands. The engine's LabWindow keeps the
// window's rocket, draws the chart, hands out the search's parts and merges
// them; the flights run in Web Workers, so that the page answers throughout.

// The window's own texts, as the desktop's window has them.
const LAB_TEXTS = {
  title: "ﾛｹｯﾄ噴射実験ｼﾐｭﾚｰｼｮﾝ",
  status: "進捗状況",
  massRatioValue: "0.05～0.15",
  jet: "噴射実験ｼﾐｭﾚｰｼｮﾝ",
  cancel: "取消",
  quit: "終了",
  help: "使用説明書",
  version: "版番",
  multiTask: "ﾏﾙﾁﾀｽｸ処理",
};

// Multi Task's elevations, deg: the desktop starts one copy of the program
// for each.
const MULTI_TASK_FROM = 80;
const MULTI_TASK_TO = 90;

// The search's workers: one per core the browser reports, at most 8 (more
// gain nothing on the search of one elevation and cost each an engine).
function workerCount(): number {
  const cores = navigator.hardwareConcurrency || 1;
  return Math.max(1, Math.min(8, cores));
}

// A worker's whole program, sent to it as source text (see searchWorkerSource):
// it builds its own engine, keeps the share of the search of the last
// (mass, from, to) it was asked for, and answers each part with its best
// peak. It reads nothing from the page's scope.
function labWorkerMain(): void {
  const engine = createRuvoEngine();
  let range: LabRange | null = null;
  let key = "";
  const post = (message: object) => (self as unknown as Worker).postMessage(message);
  self.onmessage = async (e: MessageEvent) => {
    const m = e.data as { mass: number; from: number; to: number; begin: number; end: number; record: number };
    try {
      const lab = await engine;
      const k = `${m.mass} ${m.from} ${m.to}`;
      if (k !== key) {
        range?.delete();
        range = new lab.LabRange(m.mass, m.from, m.to);
        key = k;
      }
      post(range!.fly(m.begin, m.end, m.record));
    } catch (err) {
      // An engine that did not load (or failed) is told, not left waiting.
      post({ failure: err instanceof Error ? err.message : String(err) });
    }
  };
}

// The worker's source: the engine's factory and the worker's own code. A page
// opened from file:// may not start a worker from a script file beside it
// (new Worker("x.js") is refused for a file: address), and the site must run
// from a folder or a USB stick; so the worker is built from a Blob URL of
// text the page already holds. The factory's text (createRuvoEngine's) reads
// `_scriptDir`, a variable of the script engine.js wraps it in: it is defined
// here, empty, and the engine, a single file with its WebAssembly inside,
// needs no address of its own.
let workerUrl: string | null = null;
function searchWorkerSource(): string {
  if (workerUrl === null) {
    const source =
      "var _scriptDir = undefined;\n" +
      `var createRuvoEngine = (${createRuvoEngine.toString()});\n` +
      `(${labWorkerMain.toString()})();\n`;
    workerUrl = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  }
  return workerUrl;
}

// A flier of parts: a Web Worker, or, where the browser cannot start one,
// the page's own engine in slices between its events.
interface PartFlier {
  failure: string | null; // why it can fly no more
  fly(mass: number, from: number, to: number, begin: number, end: number, record: number): void;
  onPart: (part: LabPart) => void;
  onFailure: (why: string) => void;
  stop(): void;
}

class WorkerFlier implements PartFlier {
  failure: string | null = null;
  onPart: (part: LabPart) => void = () => {};
  onFailure: (why: string) => void = () => {};
  private readonly worker: Worker;

  constructor() {
    this.worker = new Worker(searchWorkerSource());
    this.worker.onmessage = (e: MessageEvent) => {
      const data = e.data as LabPart | { failure: string };
      if ("failure" in data) this.fail(data.failure);
      else this.onPart(data);
    };
    this.worker.onerror = (e: ErrorEvent) => {
      e.preventDefault();
      this.fail(e.message || "Web Worker");
    };
  }

  private fail(why: string): void {
    this.failure = why;
    this.onFailure(why);
  }

  fly(mass: number, from: number, to: number, begin: number, end: number, record: number): void {
    this.worker.postMessage({ mass, from, to, begin, end, record });
  }

  // Ends the worker at once, also in the middle of a flight.
  stop(): void {
    this.worker.terminate();
  }
}

class PageFlier implements PartFlier {
  failure: string | null = null;
  onPart: (part: LabPart) => void = () => {};
  onFailure: (why: string) => void = () => {};
  private range: LabRange | null = null;
  private key = "";
  private stopped = false;

  constructor(private readonly engine: Engine) {}

  fly(mass: number, from: number, to: number, begin: number, end: number, record: number): void {
    setTimeout(() => {
      if (this.stopped) return;
      const k = `${mass} ${from} ${to}`;
      if (k !== this.key) {
        this.range?.delete();
        this.range = new this.engine.LabRange(mass, from, to);
        this.key = k;
      }
      this.onPart(this.range!.fly(begin, end, record));
    }, 0);
  }

  stop(): void {
    this.stopped = true;
    this.range?.delete();
    this.range = null;
  }
}

// One search of the window's LabWindow, flown by `count` fliers: the strong
// rockets of the flying order (lab.lead()) first, shared out among them; the
// rest, in parts, only once those are back, each part handed out with the
// highest altitude known then, against which a flier leaves hopeless flights
// early. Resolves true when every part is back (the fliers stay usable for
// the next search), false when stopped (the fliers are ended).
class SearchRun {
  private finish: (complete: boolean) => void = () => {};
  private ended = false;

  constructor(
    private readonly lab: LabWindow,
    private readonly fliers: PartFlier[],
    private readonly progress: () => void,
    private readonly failed: (why: string) => void,
  ) {}

  run(): Promise<boolean> {
    const lab = this.lab;
    const total = lab.total(), lead = Math.min(lab.lead(), total);
    const count = this.fliers.length;
    const { mass, from, to } = lab.range();
    const leadPart = Math.max(1, Math.ceil(lead / count));
    // Parts small enough that the bar moves and the fliers share the work
    // evenly, large enough that the messages cost nothing beside the flights.
    const part = Math.min(1024, Math.max(16, Math.ceil((total - lead) / (count * 16))));
    let next = 0, out = 0, leadOut = 0;
    const idle: PartFlier[] = [];
    const inLead = new Map<PartFlier, boolean>();
    const handOut = () => {
      // The rest waits until the strong rockets are back with their record.
      while (idle.length > 0 && next < total && !(next >= lead && leadOut > 0)) {
        const f = idle.pop()!;
        const leading = next < lead;
        const end = leading ? Math.min(lead, next + leadPart) : Math.min(total, next + part);
        inLead.set(f, leading);
        if (leading) ++leadOut;
        ++out;
        f.fly(mass, from, to, next, end, lab.record());
        next = end;
      }
      if (next >= total && out === 0) this.end(true);
    };
    return new Promise<boolean>((resolve) => {
      this.finish = resolve;
      for (const f of this.fliers) {
        f.onPart = (p) => {
          if (this.ended) return;
          lab.searchTake(p);
          --out;
          if (inLead.get(f)) --leadOut;
          this.progress();
          idle.push(f);
          handOut();
        };
        f.onFailure = (why) => {
          if (this.ended) return;
          this.failed(why);
          this.stop();
        };
        idle.push(f);
      }
      // A flier that failed while it waited for this search.
      const broken = this.fliers.find((f) => f.failure !== null);
      if (broken) {
        this.failed(broken.failure!);
        this.stop();
        return;
      }
      handOut();
    });
  }

  // Stops every flier at once; the search gives nothing.
  stop(): void {
    this.end(false);
  }

  private end(complete: boolean): void {
    if (this.ended) return;
    this.ended = true;
    if (!complete) for (const f of this.fliers) f.stop();
    this.finish(complete);
  }
}

type LabButton = "cmdJet" | "cmdCancel" | "cmdQuit" | "cmdHelp" | "cmdVersion";

class VexaroWindow {
  readonly element: HTMLElement;
  readonly buttons: Record<LabButton, HTMLButtonElement>;
  readonly chkMT: HTMLInputElement;
  private readonly panel: ThrustPanel;
  private readonly status: HTMLDivElement;
  private readonly bar: HTMLDivElement;
  private readonly help: FloatingWindow;
  private selected = -1;
  private drawn = 0; // px of the progress bar drawn
  private run: SearchRun | null = null;
  // Fliers that are ready: started with the page, so that their engines are
  // built before the first search, and kept from one search to the next; a
  // stopped search ends its own, and new ones are started for the next.
  private spare: PartFlier[] = [];
  private busy = false; // from jet exp until the search (or Multi Task's searches) have ended
  private cancelled = false;

  constructor(
    private readonly engine: Engine,
    private readonly lab: LabWindow,
  ) {
    const layout = engine.thrustLayout();
    this.element = document.querySelector<HTMLElement>("#frmThrust")!;
    const body = this.element.querySelector<HTMLDivElement>(".body")!;
    this.panel = buildThrustPanel(body, layout, 8, [undefined, LAB_TEXTS.massRatioValue]);
    // Only the mass is stepped here; the other four show what the search sets.
    this.panel.sliders.forEach((s, i) => {
      if (i === 0) return;
      s.tabIndex = -1;
      s.setAttribute("aria-disabled", "true");
    });
    const mass = this.panel.sliders[0];
    wireThrustSlider(mass, 0, layout, {
      busy: () => false,
      selected: () => this.selected,
      select: (j) => this.select(j),
      // No OK here: a click on the red slider hands the focus to quit.
      away: () => this.buttons.cmdQuit.focus(),
      key: (key) => this.lab.sliderKey(0, key),
      drag: (fraction) => this.lab.sliderDrag(0, fraction),
      keyed: () => {
        this.render();
        void this.boxesThenBack();
      },
      dragged: () => this.render(),
    });

    // The progress bar: a red bar from the left, its tooltip the percentage
    // during a search.
    this.status = document.createElement("div");
    this.status.className = "lab-status";
    this.status.title = LAB_TEXTS.status;
    this.status.setAttribute("role", "progressbar");
    this.status.setAttribute("aria-label", LAB_TEXTS.status);
    this.status.setAttribute("aria-valuemin", "0");
    this.status.setAttribute("aria-valuemax", "100");
    place(this.status, 16, 312, 265, 9);
    this.bar = document.createElement("div");
    this.bar.className = "lab-bar";
    this.status.append(this.bar);
    body.append(this.status);

    const button = (caption: string, left: number, top: number, tip: string, action: () => void) =>
      pushButton(body, caption, [left, top, 73, 25], action, tip);
    this.buttons = {
      cmdJet: button("jet exp", 16, 416, LAB_TEXTS.jet, () => void this.jet()),
      cmdCancel: button("cancel", 112, 416, LAB_TEXTS.cancel, () => this.cancel()),
      cmdQuit: button("quit", 208, 416, LAB_TEXTS.quit, () => this.quit()),
      cmdHelp: button("help", 112, 448, LAB_TEXTS.help, () => this.showHelp()),
      cmdVersion: button("version", 208, 448, LAB_TEXTS.version, () => this.version()),
    };
    this.buttons.cmdJet.classList.add("default");
    this.buttons.cmdCancel.disabled = true;
    const check = document.createElement("label");
    check.className = "check lab-check";
    check.title = LAB_TEXTS.multiTask;
    this.chkMT = document.createElement("input");
    this.chkMT.type = "checkbox";
    check.append(this.chkMT, "Multi Task");
    place(check, 16, 456, 81, 16);
    body.append(check);

    // Enter presses jet exp, the default button, or the button that has the focus.
    this.element.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" || e.isComposing || document.activeElement instanceof HTMLButtonElement) return;
      if (document.activeElement instanceof HTMLInputElement) return;
      e.preventDefault();
      if (!this.buttons.cmdJet.disabled) this.buttons.cmdJet.click();
    });
    window.addEventListener("resize", () => this.panel.chart.resize());

    // help: the manual in a read-only text window, as the desktop's.
    this.help = new FloatingWindow("vexaro.txt - 使用説明書", () => {
      const r = this.element.getBoundingClientRect();
      return { left: r.right + 8, top: r.top };
    });
    this.help.body.classList.replace("at", "lab-help");
    const text = document.createElement("textarea");
    text.readOnly = true;
    text.wrap = "off";
    text.spellcheck = false;
    text.setAttribute("aria-label", "vexaro.txt");
    text.value = decodePresets(RUVO_DATA.vexaroManual);
    const close = document.createElement("button");
    close.type = "button";
    close.textContent = "close";
    close.addEventListener("click", () => this.help.hide());
    this.help.body.append(text, close);

    this.render();
    this.spare = this.fliers(workerCount());
  }

  get searching(): boolean {
    return this.busy;
  }

  // jet exp: the search of the window's range, or Multi Task's eleven.
  async jet(): Promise<void> {
    if (this.busy) return;
    const { from, to } = this.lab.range();
    this.busy = true;
    this.cancelled = false;
    this.buttons.cmdJet.disabled = true;
    this.buttons.cmdCancel.disabled = false;
    if (this.chkMT.checked && from !== to) {
      // Multi Task: the desktop starts eleven copies of the program, one for
      // each elevation, and ends; a page can start no program and may open
      // only one tab for a click. Here the eleven run one after the other
      // in this window, each exactly as a copy would: the search of its one
      // elevation from the same launch mass, its report headed
      // "# ﾏﾙﾁﾀｽｸ処理(85-85) #", its own box and its own report file
      // (###_vexaro_85_85.txt). Cancel ends the whole series; afterwards the
      // window searches the range again.
      for (let e = MULTI_TASK_FROM; e <= MULTI_TASK_TO && !this.cancelled; ++e) {
        this.lab.setRange(e, e);
        await this.searchOnce();
      }
      this.lab.setRange(from, to);
    } else {
      await this.searchOnce();
    }
    this.busy = false;
    this.buttons.cmdCancel.disabled = true;
    this.buttons.cmdJet.disabled = false;
  }

  // One search: its workers, the bar, and its end (the box, then the file).
  private async searchOnce(): Promise<void> {
    if (!this.lab.searchStart()) return;
    this.drawn = 0;
    this.bar.style.width = "0px";
    this.showProgress();
    let failure = "";
    const fliers = this.spare.length > 0 ? this.spare : this.fliers(workerCount());
    this.spare = [];
    const run = new SearchRun(this.lab, fliers, () => this.showProgress(), (why) => (failure = why));
    this.run = run;
    const complete = await run.run();
    this.run = null;
    if (complete) this.spare = fliers;
    this.showProgress();
    const end = this.lab.searchEnd(!complete);
    this.render();
    if (failure) {
      this.cancelled = true;
      await messageBox({ text: `探索を続けられませんでした。\n${failure}`, icon: "exclamation", title: "error" });
      return;
    }
    // The file is written (here: downloaded) after the box has been closed.
    await showBoxes(this.lab.takeBoxes());
    if (end.kind === "report") saveDownload(end.fileName, end.bytes, "text/plain");
  }

  private fliers(count: number): PartFlier[] {
    const out: PartFlier[] = [];
    for (let i = 0; i < count; ++i) {
      try {
        out.push(new WorkerFlier());
      } catch (e) {
        // No worker from a Blob URL in this browser: the page's own engine,
        // in slices between its events.
        console.warn(`vexaro: the search runs on the page (${e instanceof Error ? e.message : String(e)})`);
        return [new PageFlier(this.engine)];
      }
    }
    return out;
  }

  // cancel: the workers end at once; nothing is shown; jet exp comes back
  // when the search (all of Multi Task's) has ended, which is at once.
  cancel(): void {
    if (!this.busy) return;
    this.cancelled = true;
    this.buttons.cmdCancel.disabled = true;
    this.run?.stop();
  }

  // quit: the desktop ends the program, also in the middle of a search. A
  // page cannot close its own tab: the search ends and the page starts
  // afresh, as the program would be started again.
  private quit(): void {
    this.cancelled = true;
    this.run?.stop();
    location.reload();
  }

  private showHelp(): void {
    this.help.show();
    this.help.body.querySelector("textarea")!.focus();
  }

  private version(): void {
    this.lab.version();
    void showBoxes(this.lab.takeBoxes());
  }

  // The bar to the finished fraction of the estimate, never shorter than
  // drawn; its tooltip the percentage.
  private showProgress(): void {
    const text = this.lab.progressText();
    this.status.title = text;
    this.status.setAttribute("aria-valuetext", text);
    this.status.setAttribute("aria-valuenow", String(Math.min(100, this.lab.progress() * 100)));
    const width = this.lab.progress() * (265 - 2);
    if (width > this.drawn) {
      this.drawn = width;
      this.bar.style.width = `${width}px`;
    }
  }

  // A refusal's box, then the mass slider selected again.
  private async boxesThenBack(): Promise<void> {
    const boxes = this.lab.takeBoxes();
    if (boxes.length === 0) return;
    await showBoxes(boxes);
    this.panel.sliders[0].focus();
  }

  private select(i: number): void {
    this.selected = i;
    this.panel.sliders.forEach((s, j) => (s.style.backgroundColor = j === i ? SLIDER_RED : SLIDER_BLUE));
  }

  render(): void {
    const lab = this.lab;
    renderThrustPanel(this.panel, { chartOps: () => lab.takeOps(), view: () => lab.view(), markers: () => lab.markers() });
  }
}

async function startSearchPage(): Promise<void> {
  const engine = await createRuvoEngine();
  const lab = new engine.LabWindow();
  const win = new VexaroWindow(engine, lab);
  // The page's engine and window, for the benchmarks and a curious
  // teacher's console.
  (window as unknown as { ruvoPage: object }).ruvoPage = { engine, lab, window: win };
  document.body.classList.add("ready");
  performance.mark("ruvo-ready");
  win.buttons.cmdJet.focus();
}
