// The trajectory replay (ruvo_obt) on the page: frmOrbit, laid out as the
// desktop's window (px of its interior), on the engine's Replay. The engine
// reads the file's text, plots the ascent and shows row after row; this
// window decodes the file, runs the replay clock, replays the drawings and
// puts the texts where they belong. It serves two pages: the replay's own
// (replay.html), where a student chooses or drops a trajectory file, and the
// simulator's, where the trace window's orbit button opens it as a panel
// with the run's trajectory.

const REPLAY_TITLE = "Ruvo-SAT (orbit)";

// The labels under the picture, in the engine's order: name, accessible
// name, place (px), tooltip.
const REPLAY_LABELS: [string, string, number, number, number, string][] = [
  ["lblT", "経過時間", 24, 320, 152, ""],
  ["lblY", "高度a", 24, 336, 152, "発射地点の水平面からの高度"],
  ["lblA", "高度b", 24, 352, 152, "実高度=動径-地球半径"],
  ["lblX", "距離", 24, 368, 152, "発射地点の垂直面からの距離"],
  ["lblV", "速度", 176, 320, 137, ""],
  ["lblE", "方位角", 176, 336, 137, ""],
  ["lblEL", "仰角", 176, 352, 137, ""],
];

interface ReplayHooks {
  // close: the page takes the window away (a page cannot end the program).
  closed(): void;
}

class ReplayWindow {
  readonly picture: PictureView;
  readonly labels: HTMLOutputElement[] = [];
  readonly buttons: Record<string, HTMLButtonElement> = {};
  private readonly replay: Replay;
  private readonly markers: SVGEllipseElement[];
  private timer = 0;

  // Builds frmOrbit's controls into `body`, a window's interior of 321 x 411 px.
  constructor(
    private readonly engine: Engine,
    readonly body: HTMLElement,
    private readonly hooks: ReplayHooks,
  ) {
    this.replay = new engine.Replay();
    body.classList.add("orbit-window");
    const size = engine.Replay.pictureSize;
    this.picture = new PictureView(-1, { width: size, height: size }, "#000000");
    const pic = this.picture.box;
    pic.dataset.picture = "orbit";
    pic.title = "空間ｽｹｰﾙ：白点線=全噴射ﾃﾞｰﾀの高度・距離、赤点線=高度・距離が2.5kmまで";
    pic.style.left = "8px";
    pic.style.top = "8px";
    body.append(pic);

    // The axes through the launch site: height (linY) and distance (linX).
    const axes: [number, number, number, number, number][] = [
      [280, 10, 280, 301, 0x8080ff],
      [10, 280, 301, 280, 0xff0000],
    ];
    for (const [x1, y1, x2, y2, c] of axes) placeLine(this.picture.radiusLine(), Float64Array.of(x1, y1, x2, y2, 1, c), 0);
    const captions: [string, number, number, string][] = [
      ["高度(km)", 240, 8, "#8080ff"],
      ["距離(km)", 8, 288, "#ff0000"],
      ["地球", 192, 288, "#ffffff"],
    ];
    captions.forEach(([text, left, top, tone], i) => {
      const c = document.createElement("span");
      c.className = "orbit-caption";
      c.dataset.name = `lblCM${i}`;
      c.textContent = text;
      c.style.left = `${left}px`;
      c.style.top = `${top}px`;
      c.style.color = tone;
      pic.append(c);
    });
    // shaSAT1 (white, the whole flight) over shaSAT2 (red, the first 2.5 km).
    this.markers = [this.picture.marker(), this.picture.marker()];

    for (const [name, label, left, top, width, tip] of REPLAY_LABELS) {
      const o = document.createElement("output");
      o.className = "orbit-label";
      o.dataset.name = name;
      o.setAttribute("aria-label", label);
      if (tip) o.title = tip;
      place(o, left, top, width, 16);
      body.append(o);
      this.labels.push(o);
    }

    this.buttons.cmdStart = pushButton(body, "start", [176, 376, 57, 25], () => this.start());
    this.buttons.cmdStart.classList.add("default");
    this.buttons.cmdClose = pushButton(body, "close", [240, 376, 57, 25], () => this.close());
    // Enter anywhere in the window presses the default button.
    body.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" || e.isComposing) return;
      if (document.activeElement instanceof HTMLButtonElement) return;
      e.preventDefault();
      this.buttons.cmdStart.click();
    });
    window.addEventListener("resize", () => this.picture.resize());
    this.render();
  }

  // A trajectory file's bytes: decoded as the desktop decodes a file, read
  // and plotted, the replay stopped. A failure shows the desktop's error box,
  // naming the file, and leaves the flight on show as it was; false then.
  async load(bytes: Uint8Array, name: string): Promise<boolean> {
    const error = bytes.length > this.engine.replayMaxFileBytes() ? 9 : this.replay.load(decodeText(bytes));
    return this.loaded(error, name);
  }

  // A file the student chose or dropped: one beyond the cap is refused unread.
  async loadFile(file: File): Promise<boolean> {
    if (file.size > this.engine.replayMaxFileBytes()) return this.loaded(9, file.name);
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      // Gone or unreadable since it was chosen: the desktop's "cannot be read".
      return this.loaded(75, file.name);
    }
    return this.load(bytes, file.name);
  }

  private async loaded(error: number, name: string): Promise<boolean> {
    if (error !== 0) {
      await messageBox({ text: `${this.engine.replayFailureText(error)}\n${name}`, icon: "critical", title: "error" });
      return false;
    }
    this.stop();
    for (const l of this.labels) l.value = "";
    this.render();
    return true;
  }

  // start: the replay from the first row, the first row 1 ms later.
  private start(): void {
    this.stop();
    if (this.replay.start()) this.schedule(1);
  }

  // A tick of the replay clock (tmrOrbit): the next row, then its wait.
  private tick(): void {
    this.timer = 0;
    const t = this.replay.tick();
    this.render();
    if (!t.shown) return;
    t.labels.forEach((text, i) => (this.labels[i].value = text));
    if (t.more) this.schedule(t.interval);
  }

  private schedule(ms: number): void {
    this.timer = window.setTimeout(() => this.tick(), ms);
  }

  stop(): void {
    clearTimeout(this.timer);
    this.timer = 0;
  }

  get replaying(): boolean {
    return this.timer !== 0;
  }

  close(): void {
    this.stop();
    this.hooks.closed();
  }

  focus(): void {
    this.buttons.cmdStart.focus();
  }

  private render(): void {
    this.picture.replay(this.replay.takeOps());
    const s = this.replay.markers();
    this.markers.forEach((m, i) => placeMarker(m, s, i * 7));
  }
}

// The simulator's replay: the trace window's orbit button opens it over the
// page with the run's trajectory, as the desktop's starts ruvo_obt; a link
// under the window saves that trajectory as orb_data.csv.
class ReplayPanel {
  readonly window: FloatingWindow;
  readonly orbit: ReplayWindow;
  private readonly save: HTMLAnchorElement;
  private url = "";

  constructor(engine: Engine) {
    // Where ruvo_obt opens on the desktop: the screen's bottom right corner
    // (kept inside the page).
    this.window = new FloatingWindow(REPLAY_TITLE, () => ({ left: window.innerWidth, top: window.innerHeight }));
    this.orbit = new ReplayWindow(engine, this.window.body, { closed: () => this.window.hide() });
    const foot = document.createElement("p");
    foot.className = "orbit-save";
    this.save = document.createElement("a");
    this.save.download = "orb_data.csv";
    this.save.textContent = "orb_data.csv を保存";
    this.save.title = "噴射軌道ﾃﾞｰﾀ orb_data.csv の保存";
    foot.append(this.save);
    this.window.element.append(foot);
  }

  // The run's trajectory file: shown and ready to replay. A file the replay
  // refuses (a burn of more than 1000 rows) gets the desktop's error box, and
  // the window opens all the same with the flight it had, or none: its link
  // is the only way to the file, which must not be lost with the replay.
  async open(bytes: Uint8Array<ArrayBuffer>): Promise<void> {
    if (this.url) URL.revokeObjectURL(this.url);
    this.url = URL.createObjectURL(new Blob([bytes], { type: "text/csv" }));
    this.save.href = this.url;
    const loaded = await this.orbit.load(bytes, "orb_data.csv");
    this.window.show();
    if (loaded) this.orbit.focus();
    else this.save.focus();
  }
}

// replay.html: a student chooses or drops a trajectory file (one the desktop
// or the simulator's page wrote); the window shows it. close takes the
// window away and the page goes back to choosing a file: a page cannot end
// the program, and the next file is the reason to be here. A file that fails
// leaves the flight on show, as one dropped on the desktop's window does.
async function startReplayPage(): Promise<void> {
  const engine = await createRuvoEngine();
  const section = document.getElementById("frmOrbit")!;
  const body = section.querySelector<HTMLDivElement>(".body")!;
  const input = document.getElementById("orbitFile") as HTMLInputElement;
  const orbit = new ReplayWindow(engine, body, {
    closed: () => {
      section.hidden = true;
      input.focus();
    },
  });
  const show = async (file: File) => {
    if (!(await orbit.loadFile(file))) return;
    section.hidden = false;
    orbit.focus();
  };
  input.addEventListener("change", () => {
    const file = input.files?.[0];
    input.value = ""; // the same file chosen again reads it again
    if (file) void show(file);
  });
  // A file dropped anywhere on the page; more than one at a time is none.
  document.addEventListener("dragover", (e) => {
    e.preventDefault();
    if (e.dataTransfer) e.dataTransfer.dropEffect = "copy";
  });
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    const files = e.dataTransfer?.files;
    if (files?.length === 1) void show(files[0]);
  });
  (window as unknown as { ruvoPage: object }).ruvoPage = { engine, orbit };
  document.body.classList.add("ready");
  input.focus();
}
