// The trace window: the world map, the 3D panel and the side view, the result
// boxes and the run's buttons, laid out as the desktop's window (px of its
// interior), with the 3D zoom and satellite-view windows beside it. The
// engine flies and draws; this window counts down, runs the timer, replays
// the drawings and puts the texts where they belong.

const enum Pic {
  Map = 0,
  MapR = 1,
  Side = 2,
  Globe3D = 3,
  Zoom = 4,
  SatView = 5,
}

// The markers by the engine's numbers, on their pictures, stacked in this order.
const MARKER_PICTURES = [Pic.Map, Pic.Map, Pic.MapR, Pic.Globe3D, Pic.Globe3D, Pic.Globe3D, Pic.Side,
  Pic.Zoom, Pic.Zoom, Pic.Zoom, Pic.SatView, Pic.SatView];
const LINE_PICTURES = [Pic.Globe3D, Pic.Zoom];

const MAP_LABELS = ["lblLatitude", "lblLatitudeR", "lblLongitude", "lblLongitudeR"];

interface TraceHooks {
  runEnded(): void;
  // The run's record is worth keeping (its burnout, its end).
  keep(): void;
  // orbit: the run's trajectory file (orb_data.csv) to replay.
  orbit(bytes: Uint8Array<ArrayBuffer>): void;
}

class TraceWindow {
  readonly element: HTMLElement;
  readonly pictures: PictureView[] = [];
  readonly boxes: Record<string, HTMLElement> = {};
  readonly buttons: Record<string, HTMLButtonElement> = {};
  readonly checks: Record<string, HTMLInputElement> = {};
  readonly optEL: HTMLInputElement[] = [];
  readonly zoom: FloatingWindow;
  readonly satView: FloatingWindow;
  private readonly markers: SVGEllipseElement[] = [];
  private readonly radiusLines: SVGLineElement[] = [];
  private readonly countDown: HTMLDivElement;
  private readonly engine: HTMLDivElement;
  private readonly mapR: HTMLDivElement;
  private countTimer = 0;
  private tickTimer = 0;
  private count = 0;
  private paused = false;
  private inTick = false;
  private ended = true;

  constructor(
    engineApi: Engine,
    private readonly session: Session,
    private readonly hooks: TraceHooks,
  ) {
    this.element = document.getElementById("frmTrace")!;
    const body = this.element.querySelector<HTMLDivElement>(".body")!;
    for (let id = Pic.Map; id <= Pic.SatView; ++id) {
      const back = id === Pic.Zoom || id === Pic.SatView ? "#c0c0ff" : "#ffffff";
      this.pictures.push(new PictureView(id, engineApi.pictureSize(id), back));
    }

    // The world map and its overlay with the radio range, one over the other.
    const mapTip = "青線は軌道方程式の軌跡、赤線は運動方程式の近似解軌跡、白円は衛星電波の有効範囲";
    const map = this.pictureBox(body, Pic.Map, 8, 8, mapTip);
    this.mapR = this.pictureBox(body, Pic.MapR, 8, 8, mapTip);
    this.mapR.hidden = true;
    for (const box of [map, this.mapR]) {
      box.classList.add("world-map");
      this.graticule(box);
    }
    this.mapLabel(map, "lblLatitude", "緯度 =", 232);
    this.mapLabel(map, "lblLongitude", "経度 =", 248);
    this.mapLabel(this.mapR, "lblLatitudeR", "緯度 =", 232);
    this.mapLabel(this.mapR, "lblLongitudeR", "経度 =", 248);
    this.countDown = document.createElement("div");
    this.countDown.className = "count-down";
    this.countDown.setAttribute("role", "status");
    this.countDown.hidden = true;
    place(this.countDown, 272 - 2, 120 - 2, 65, 57);
    map.append(this.countDown);

    const p3 = this.pictureBox(
      body,
      Pic.Globe3D,
      8,
      320,
      "地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、衛星と地球の中心を結ぶ赤（青）線は動径",
    );
    this.caption(p3, "3D軌道");
    this.valueBox(p3, "txtFPA", "飛行経路角=", "度", "red", [2, 265, 76, 16], [80, 265, 48, 16]);
    this.valueBox(p3, "txtAZM", "飛行方位角=", "度", "red", [2, 282, 76, 16], [80, 282, 48, 16]);

    const p2 = this.pictureBox(
      body,
      Pic.Side,
      320,
      320,
      "噴射軌道ﾃﾞｰﾀ（赤点線は位置［縦軸-距離/横軸-高度］、青点線は速度［縦軸-速度/横軸-時間］、緑点線は仰角［縦軸-仰角/横軸-時間］）",
    );
    this.caption(p2, "2D軌道");
    this.engine = document.createElement("div");
    this.engine.className = "engine";
    this.engine.setAttribute("role", "img");
    place(this.engine, 280, 200, 5, 17);
    p2.append(this.engine);
    this.showEngine(false);

    this.results(body);
    this.options(body);

    for (let i = 0; i < MARKER_PICTURES.length; ++i) this.markers.push(this.pictures[MARKER_PICTURES[i]].marker());
    // The radius lines lie under the markers of their pictures.
    for (let i = 0; i < LINE_PICTURES.length; ++i) {
      const l = this.pictures[LINE_PICTURES[i]].radiusLine();
      l.parentNode!.prepend(l);
      this.radiusLines.push(l);
    }

    const right = () => {
      const r = this.element.getBoundingClientRect();
      return { left: r.right + 8, top: r.top };
    };
    this.zoom = this.globeWindow(
      "Ruvo SAT (3D zoom)",
      Pic.Zoom,
      "地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、黒円は衛星の射影点、白円は衛星電波の有効範囲、赤（青）線は動径",
      ["lblRArea", "lblARatio"],
      (open) => this.session.setZoomOpen(open),
      right,
    );
    this.satView = this.globeWindow(
      "Ruvo SAT (satellite view)",
      Pic.SatView,
      "衛星からの眺め、地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、白円は衛星電波の有効範囲",
      ["lblSatVelocity", "lblSatAltitude"],
      (open) => this.session.setSatViewOpen(open),
      () => {
        const at = right();
        return { left: at.left, top: at.top + (this.zoom.open ? this.zoom.element.offsetHeight + 8 : 0) };
      },
    );

    this.element.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" || e.isComposing) return;
      if (document.activeElement instanceof HTMLButtonElement) return;
      e.preventDefault();
      if (!this.buttons.cmdStart.disabled) this.buttons.cmdStart.click();
    });
    window.addEventListener("resize", () => this.pictures.forEach((p) => p.resize()));
  }

  get running(): boolean {
    return !this.ended;
  }

  // OK accepted: the window in its design state, then the start's drawings.
  open(): void {
    this.ended = false;
    this.paused = false;
    this.inTick = false;
    for (const [name, box] of Object.entries(this.boxes))
      if (!MAP_LABELS.includes(name)) setBoxText(box, "");
    for (const name of MAP_LABELS) setBoxText(this.boxes[name], name.startsWith("lblLatitude") ? "緯度 =" : "経度 =");
    this.buttons.cmd3DZoom.disabled = true;
    this.buttons.cmdStop.disabled = true;
    this.buttons.cmdStop.textContent = "stop";
    this.buttons.cmdClose.disabled = false;
    this.buttons.cmdStart.disabled = false;
    // The boxes and option buttons as a new window has them.
    const design: Record<string, boolean> = { chkOrbitCont: true, chkOrbitData: false, chkRange: false, chkShrink: true };
    for (const [name, on] of Object.entries(design)) {
      this.checks[name].checked = on;
      this.checks[name].disabled = false;
    }
    this.optEL.forEach((o, i) => {
      o.checked = i === 0;
      o.disabled = false;
    });
    this.mapR.hidden = true;
    this.showEngine(false);
    this.syncOptions();
    this.element.hidden = false;
    this.render();
    this.buttons.cmdStart.focus();
  }

  // Close: the run ends (what was flown stays drawn until the next OK).
  close(): void {
    if (this.ended) return;
    this.ended = true;
    this.runTimer(false);
    clearInterval(this.countTimer);
    this.session.end();
    this.hooks.keep();
    this.zoom.hide();
    this.satView.hide();
    this.countDown.hidden = true;
    this.element.hidden = true;
    this.hooks.runEnded();
  }

  private start(): void {
    this.buttons.cmdStart.disabled = true;
    this.count = 3;
    this.countDown.textContent = String(this.count);
    this.countDown.hidden = false;
    this.checks.chkOrbitCont.disabled = true;
    this.checks.chkOrbitData.disabled = true;
    this.syncOptions();
    this.session.start();
    this.countTimer = window.setInterval(() => this.countDownTick(), 1000);
  }

  private countDownTick(): void {
    --this.count;
    this.countDown.textContent = String(this.count);
    if (this.count >= 0) return;
    clearInterval(this.countTimer);
    this.countDown.hidden = true;
    this.buttons.cmd3DZoom.disabled = false;
    this.buttons.cmdStop.disabled = false;
    this.runTimer(true);
    this.showEngine(true);
    beep();
  }

  private stop(): void {
    this.paused = !this.paused;
    this.buttons.cmdStop.textContent = this.paused ? "resume" : "stop";
    this.runTimer(!this.paused);
  }

  // The flight's timer, tmrTrace: stopped while paused, as the desktop's.
  private runTimer(on: boolean): void {
    clearInterval(this.tickTimer);
    if (on) this.tickTimer = window.setInterval(() => void this.tick(), this.session.tickMs());
  }

  // One timer tick. A notice is modal: no tick runs while one is open, and
  // ticks never overlap.
  private async tick(): Promise<void> {
    if (this.inTick || this.ended) return;
    this.inTick = true;
    const actions = this.session.tick();
    this.render();
    let ended = false;
    for (const a of actions) {
      switch (a.kind) {
        case "text":
          if (this.boxes[a.name]) setBoxText(this.boxes[a.name], a.text);
          break;
        case "show":
          if (a.name === "fraMapR") this.mapR.hidden = a.text !== "1";
          break;
        case "engine":
          this.showEngine(a.text === "1");
          break;
        case "notice":
          await messageBox({ text: a.text, icon: a.icon ?? "none", title: a.title ?? "" });
          break;
        case "ended":
          ended = true;
          break;
        case "keep":
          this.hooks.keep();
          break;
      }
    }
    this.inTick = false;
    if (ended) this.close();
  }

  private orbit(): void {
    const bytes = this.session.trajectory();
    if (bytes.length === 0) {
      void messageBox({
        text:
          "軌道ﾃﾞｰﾀ･ﾌｧｲﾙ orb_data.csv がまだありません。\n" +
          "「噴射軌道ﾃﾞｰﾀ出力」にチェックを入れてから start を押すと、噴射中の軌道が書き出されます。",
        icon: "information",
        title: "information",
      });
      return;
    }
    this.hooks.orbit(bytes);
  }

  // Every picture's new drawings, markers and radius lines.
  render(): void {
    for (const p of this.pictures) p.replay(this.session.takeOps(p.id));
    const s = this.session.shapes();
    this.markers.forEach((m, i) => placeMarker(m, s, i * 7));
    const l = this.session.lines();
    this.radiusLines.forEach((line, i) => placeLine(line, l, i * 6));
  }

  private syncOptions(): void {
    const el = this.optEL.findIndex((o) => o.checked);
    this.session.setRunOptions(this.checks.chkOrbitCont.checked, Math.max(0, el), this.checks.chkOrbitData.checked);
    this.session.setViewOptions(this.checks.chkRange.checked, this.checks.chkShrink.checked);
  }

  private showEngine(burning: boolean): void {
    // Burning: light red; off: pale blue with a light blue border.
    this.engine.style.background = burning ? "#ff0000" : "#8080ff";
    this.engine.style.borderColor = burning ? "#ff0000" : "#0000ff";
    this.engine.setAttribute("aria-label", burning ? "噴射中" : "噴射停止");
  }

  // ---------------------------------------------------------------- layout

  private pictureBox(parent: HTMLElement, id: Pic, left: number, top: number, tip: string): HTMLDivElement {
    const p = this.pictures[id];
    p.box.style.left = `${left}px`;
    p.box.style.top = `${top}px`;
    p.box.title = tip;
    parent.append(p.box);
    return p.box;
  }

  // Meridians at longitudes -90, 0, 90 and parallels at 45, 0, -45, dotted.
  private graticule(box: HTMLDivElement): void {
    const svg = box.querySelector("svg")!;
    const at = (a: number) => a - 2;
    for (const x of [151, 303, 454]) svg.prepend(dotted(at(x), 0, at(x), 301));
    for (const y of [73, 149, 225]) svg.prepend(dotted(0, at(y), 605, at(y)));
  }

  private mapLabel(box: HTMLDivElement, name: string, text: string, top: number): void {
    const l = document.createElement("output");
    l.className = "map-label";
    l.setAttribute("aria-label", name.startsWith("lblLatitude") ? "緯度" : "経度");
    place(l, 16 - 2, top - 2, 89, 15);
    setBoxText(l, text);
    box.append(l);
    this.boxes[name] = l;
  }

  private caption(box: HTMLDivElement, text: string): void {
    const c = document.createElement("span");
    c.className = "caption";
    c.textContent = text;
    box.append(c);
  }

  // A label and its read-only value box; the unit in the box's tooltip.
  private valueBox(
    parent: HTMLElement,
    name: string,
    label: string,
    unit: string,
    tone: string,
    labelAt: [number, number, number, number],
    boxAt: [number, number, number, number],
  ): HTMLOutputElement {
    const l = document.createElement("label");
    l.className = `value-label ${tone}`;
    l.textContent = label;
    l.htmlFor = name;
    place(l, ...labelAt);
    const o = document.createElement("output");
    o.id = name;
    o.className = `value ${tone}`;
    if (unit) o.title = unit;
    place(o, ...boxAt);
    parent.append(l, o);
    this.boxes[name] = o;
    return o;
  }

  private results(body: HTMLElement): void {
    const top = 560, row = 16, colW = 100;
    const col = [320, 420, 520];
    const labelW = [50, 42, 42];
    const put = (c: number, r: number, name: string, label: string, tone: string, unit: string) =>
      this.valueBox(
        body,
        name,
        label,
        unit,
        `${tone} small`,
        [col[c], top + r * row, labelW[c], row - 1],
        [col[c] + labelW[c], top + r * row, colW - labelW[c] - 1, row - 1],
      );
    // Hours, minutes and seconds under the time they split.
    const hms = (c: number, r: number, name: string, label: string, tone: string) => {
      const units = ["時", "分", "秒"];
      const w = Math.floor(colW / 3), rightEdge = col[c] + colW - 1;
      for (let i = 0; i < 3; ++i) {
        const o = document.createElement("output");
        o.className = `value ${tone} small`;
        o.title = units[i];
        o.setAttribute("aria-label", `${label}（${units[i]}）`);
        place(o, rightEdge - (3 - i) * w, top + r * row, w - 1, row - 1);
        body.append(o);
        this.boxes[`${name}${i}`] = o;
      }
    };
    const km = "km", kms = "km/s", sec = "s", deg = "度";
    put(0, 0, "txtAttainV", "到達速度=", "blue", kms);
    put(0, 1, "txtAttainA", "到達高度=", "blue", km);
    put(0, 2, "txtShootT", "噴射時間=", "blue", sec);
    put(0, 3, "txtIsp", "比推力=", "blue", sec);
    put(0, 4, "txtINC", "傾斜角=", "blue", deg);
    put(0, 5, "txtLAN", "昇交点=", "blue", deg);
    put(0, 6, "txtPER", "近点角=", "blue", deg);
    put(1, 0, "txtE", "離心率=", "blue", "");
    put(1, 1, "txtA", "長半径=", "blue", km);
    put(1, 2, "txtB", "短半径=", "blue", km);
    put(1, 3, "txtL", "半直弦=", "blue", km);
    put(1, 4, "txtPeriod", "周期=", "blue", sec);
    hms(1, 5, "txtP", "周期", "blue");
    put(2, 0, "txtVelocity", "速度=", "red", kms);
    put(2, 1, "txtAltitude", "高度=", "red", km);
    put(2, 2, "txtR", "動径=", "red", km);
    put(2, 3, "txtAngle", "真近角=", "red", deg);
    put(2, 4, "txtTime", "時間=", "red", sec);
    hms(2, 5, "txtT", "時間", "red");
  }

  private options(body: HTMLElement): void {
    const check = (name: string, caption: string, left: number, top: number, on: boolean, tip = "") => {
      const l = document.createElement("label");
      l.className = "check";
      const c = document.createElement("input");
      c.type = "checkbox";
      c.checked = on;
      c.name = name;
      l.append(c, caption);
      if (tip) l.title = tip;
      l.style.left = `${left}px`;
      l.style.top = `${top}px`;
      body.append(l);
      c.addEventListener("change", () => this.syncOptions());
      this.checks[name] = c;
      return c;
    };
    check(
      "chkOrbitCont",
      "軌道制御 （仰角）",
      24,
      640,
      true,
      "噴射終了後の仰角(未ﾁｪｯｸ：噴射終了時点の仰角、ﾁｪｯｸ：ｵﾌﾟｼｮﾝﾎﾞﾀﾝで選択した仰角)",
    );
    check("chkOrbitData", "噴射軌道ﾃﾞｰﾀ出力", 152, 640, false);
    const elevations = [0, 5, 10, 15, 20];
    elevations.forEach((deg, i) => {
      const l = document.createElement("label");
      l.className = "check";
      const r = document.createElement("input");
      r.type = "radio";
      r.name = "optEL";
      r.checked = i === 0;
      r.setAttribute("aria-label", `仰角${deg}度`);
      l.append(r, String(deg));
      l.title = `仰角${deg}度`;
      l.style.left = `${40 + 44 * i}px`;
      l.style.top = "656px";
      body.append(l);
      r.addEventListener("change", () => this.syncOptions());
      this.optEL.push(r);
    });
    this.checks.chkOrbitCont.addEventListener("change", () => {
      for (const o of this.optEL) o.disabled = !this.checks.chkOrbitCont.checked;
    });
    check("chkRange", "衛星電波有効範囲", 24, 672, false);
    check("chkShrink", "衛星視点遠近処理", 24, 688, true);

    const button = (name: string, caption: string, x: number, action: () => void) => {
      this.buttons[name] = pushButton(body, caption, [x, 672, 69, 25], action);
    };
    button("cmdSatView", "sat view", 152, () => this.satView.show());
    button("cmd3DZoom", "3D zoom", 232, () => this.zoom.show());
    button("cmdStart", "start", 312, () => this.start());
    button("cmdStop", "stop", 384, () => this.stop());
    button("cmdClose", "close", 456, () => this.close());
    button("cmdOrbit", "orbit", 528, () => this.orbit());
    this.buttons.cmdStart.classList.add("default");
    this.buttons.cmdOrbit.title = "噴射軌道ﾃﾞｰﾀ orb_data.csv の再生";
  }

  // The zoom or satellite-view window: the picture, two value lines, close.
  private globeWindow(
    title: string,
    id: Pic,
    tip: string,
    lines: [string, string],
    flag: (open: boolean) => void,
    at: () => { left: number; top: number },
  ): FloatingWindow {
    const w = new FloatingWindow(title, at);
    const p = this.pictures[id];
    p.box.title = tip;
    p.box.style.left = "8px";
    p.box.style.top = "8px";
    w.body.classList.add("globe-window");
    w.body.append(p.box);
    lines.forEach((name, i) => {
      const o = document.createElement("output");
      o.className = "value-line";
      o.setAttribute("aria-label", name === "lblRArea" ? "有効範囲の面積" : name === "lblARatio" ? "有効範囲の割合" : name === "lblSatVelocity" ? "衛星の速度" : "衛星の高度");
      place(o, 8, 213 + 16 * i, 201, 15);
      w.body.append(o);
      this.boxes[name] = o;
    });
    const close = pushButton(w.body, "close", [72, 245, 73, 23], () => w.hide());
    close.className = "default";
    const show = w.show.bind(w);
    w.show = () => {
      show();
      flag(true);
    };
    const hide = w.hide.bind(w);
    w.hide = () => {
      hide();
      flag(false);
    };
    w.element.addEventListener("keydown", (e) => {
      if (e.key === "Enter" && !(document.activeElement instanceof HTMLButtonElement)) w.hide();
    });
    return w;
  }
}

// The system's beep at lift-off: a short tone of the page's own (a page may
// sound only after the user has touched it, as the start button is).
let audio: AudioContext | null = null;
function beep(): void {
  try {
    audio ??= new AudioContext();
    const tone = audio.createOscillator();
    const level = audio.createGain();
    tone.frequency.value = 880;
    level.gain.value = 0.1;
    tone.connect(level).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
  } catch {
    // No sound on this device: the flight goes on.
  }
}

function setBoxText(box: HTMLElement, text: string): void {
  if (box instanceof HTMLOutputElement) box.value = text;
  else box.textContent = text;
}

function dotted(x1: number, y1: number, x2: number, y2: number): SVGLineElement {
  const l = document.createElementNS(SVG, "line");
  l.setAttribute("x1", String(x1 + 0.5));
  l.setAttribute("y1", String(y1 + 0.5));
  l.setAttribute("x2", String(x2 + 0.5));
  l.setAttribute("y2", String(y2 + 0.5));
  l.setAttribute("stroke", "#0000ff");
  l.setAttribute("stroke-dasharray", "1 2");
  return l;
}
