// The parameter window: the launch site, the rocket and the view point, the
// presets, and the buttons, laid out as the desktop's window (px of its
// interior). The entries' texts go to the engine as they are typed; the
// engine checks them at OK, with the desktop's messages.

interface ParameterHooks {
  ok(): void;
  view(): void;
  thrust(): void;
  azimuth(): void;
  elevation(): void;
  help(): void;
  explan(): void;
  version(): void;
  quit(): void;
  record(): void;
}

const P = {
  frameX: 4,
  frameW: 274,
  labelX: 6,
  labelW: 114,
  fieldX: 120,
  dmsW: 34,
  dmsStep: 38,
  fieldW: 80,
  rightX: 206,
  rightW: 60,
  rowH: 21,
  firstRow: 20,
  rowStep: 26,
  buttonW: 62,
  buttonH: 24,
};

function rowY(row: number): number {
  return P.firstRow + row * P.rowStep;
}

class ParameterWindow {
  readonly element: HTMLElement;
  readonly buttons: Record<string, HTMLButtonElement> = {};
  readonly entries: Record<string, HTMLInputElement> = {};
  readonly indicators: Record<string, HTMLOutputElement> = {};
  readonly presets: HTMLSelectElement;
  // Why the buttons are held: a run, an open view point window, the thrust window.
  private held = { run: false, view: false, thrust: false };

  constructor(
    private readonly session: Session,
    private readonly hooks: ParameterHooks,
  ) {
    this.element = document.getElementById("frmParameter")!;
    const body = this.element.querySelector<HTMLDivElement>(".body")!;

    const location = this.frame(body, "位置", 4, 3);
    this.row(location, "緯度（度・分・秒） =", 0);
    this.dms(location, "txtLatitude", "緯度", "-90～90度", 0);
    this.row(location, "経度（度・分・秒） =", 1);
    this.dms(location, "txtLongitude", "経度", "-180～180度", 1);
    this.row(location, "高度（km） =", 2);
    this.entry(location, "txtAltitude", "高度（km）", "0～50000km", P.fieldX, 2, 64);
    this.presets = document.createElement("select");
    this.presets.className = "presets";
    place(this.presets, P.fieldX + 68, rowY(2), P.frameW - P.fieldX - 68 - 6, P.rowH + 1);
    this.presets.addEventListener("change", () => this.applyPreset());
    location.append(this.presets);

    const stageY = 4 + rowY(3) + 2 + 10;
    const stage = this.frame(body, "変数", stageY, 7);
    this.row(stage, "速度（km/s） =", 0);
    this.entry(
      stage,
      "txtVelocity",
      "速度（km/s）",
      "地表(高度=0km)から打ち上げる場合は 0km/s、地表以外の場合は 0km/s以上",
      P.fieldX,
      0,
      P.fieldW,
    );
    this.indicator(stage, "lblVE", "地球の自転慣性速度(km/s)", "blue", 0);
    this.row(stage, "質量（kg） =", 1);
    this.entry(stage, "txtMass", "質量（kg）", "10000～100000kg", P.fieldX, 1, P.fieldW);
    const thrustH = rowY(2) + P.rowH - rowY(1);
    this.button(stage, "cmdThrust", "thrust", "推力加速度設定(高度=0kmのみ有効)", () => this.hooks.thrust(), [
      P.rightX + (P.rightW - thrustH) / 2,
      rowY(1),
      thrustH,
      thrustH,
    ]);
    this.row(stage, "噴射後質量比 =", 2);
    this.entry(stage, "txtMassRatio", "噴射後質量比", "0.05～0.5", P.fieldX, 2, P.fieldW);
    this.row(stage, "流量（kg/s） =", 3);
    this.entry(stage, "txtMassFlow", "流量（kg/s）", "0超～質量x(1-噴射後質量比)kg/s未満", P.fieldX, 3, P.fieldW);
    this.indicator(stage, "lblAT", "ロケットの推力加速度(m/s^2)", "red", 3);
    this.row(stage, "排気速度（m/s） =", 4);
    this.entry(stage, "txtExhaustVelocity", "排気速度（m/s）", "1000～8000m/s", P.fieldX, 4, P.fieldW);
    this.indicator(stage, "lblAG", "地球の重力加速度(m/s^2)", "blue", 4);
    this.row(stage, "方位角（度） =", 5);
    this.entry(stage, "txtAzimuth", "方位角（度）", "-360～360度", P.fieldX, 5, P.fieldW);
    this.button(stage, "cmdAzimuth", "AZ", "方位角視覚化", () => this.hooks.azimuth(), [
      P.rightX,
      rowY(5),
      P.rightW,
      P.rowH + 1,
    ]);
    this.row(stage, "仰角（度） =", 6);
    this.entry(stage, "txtElevation", "仰角（度）", "1～90度", P.fieldX, 6, P.fieldW);
    this.button(stage, "cmdElevation", "EL", "仰角視覚化", () => this.hooks.elevation(), [
      P.rightX,
      rowY(6),
      P.rightW,
      P.rowH + 1,
    ]);

    const viewY = stageY + rowY(7) + 2 + 10;
    const view = this.frame(body, "視点", viewY, 2);
    this.row(view, "緯度（度・分・秒） =", 0);
    this.dms(view, "txtVLatitude", "視点の緯度", "-90～90度", 0);
    this.row(view, "経度（度・分・秒） =", 1);
    this.dms(view, "txtVLongitude", "視点の経度", "-180～180度", 1);

    const row1 = viewY + rowY(2) + 2 + 10, row2 = row1 + P.buttonH + 6;
    const col = (i: number) => 6 + i * (P.buttonW + 6);
    const b = (name: string, caption: string, tip: string, action: () => void, c: number, y: number) =>
      this.button(body, name, caption, tip, action, [col(c), y, P.buttonW, P.buttonH]);
    b("cmdExplan", "explan", "解説（電波の有効範囲・軌道面・軌道の形・ロケットの力学）", () => this.hooks.explan(), 0, row1);
    b("cmdConfirm", "view", "視点の確認", () => this.hooks.view(), 1, row1);
    b("cmdReset", "reset", "", () => this.reset(), 2, row1);
    b("cmdOK", "OK", "", () => this.hooks.ok(), 3, row1);
    b("cmdHelp", "help", "使用説明書", () => this.hooks.help(), 0, row2);
    b("cmdVersion", "version", "", () => this.hooks.version(), 1, row2);
    b("cmdQuit", "quit", "", () => this.hooks.quit(), 3, row2);
    b("cmdRecord", "実験記録", "これまでの実験の一覧・比較グラフ・CSV保存", () => this.hooks.record(), 2, row2);
    this.buttons.cmdOK.classList.add("default");

    // Enter presses OK, or the button that has the focus.
    this.element.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" || e.isComposing) return;
      const focused = document.activeElement;
      if (focused instanceof HTMLButtonElement || focused instanceof HTMLSelectElement) return;
      e.preventDefault();
      if (!this.buttons.cmdOK.disabled) this.buttons.cmdOK.click();
    });

    this.loadPresetList();
    this.show();
  }

  // The entries and indicators as the engine holds them.
  show(): void {
    for (const [name, input] of Object.entries(this.entries)) input.value = this.session.field(name);
    for (const [name, out] of Object.entries(this.indicators)) out.value = this.session.indicator(name);
  }

  showIndicators(): void {
    for (const [name, out] of Object.entries(this.indicators)) out.value = this.session.indicator(name);
  }

  reset(): void {
    this.session.reset();
    this.show();
  }

  // The buttons a run, the view point window or the thrust window holds.
  hold(holder: "run" | "view" | "thrust", on: boolean): void {
    this.held[holder] = on;
    const any = this.held.run || this.held.view || this.held.thrust;
    for (const n of ["cmdConfirm", "cmdReset", "cmdOK"]) this.buttons[n].disabled = any;
    this.buttons.cmdThrust.disabled = this.held.thrust || this.held.run;
    this.buttons.cmdAzimuth.disabled = this.held.run;
    this.buttons.cmdElevation.disabled = this.held.run;
  }

  private loadPresetList(): void {
    const names = this.session.presetNames();
    const first = document.createElement("option");
    first.textContent = "-----";
    first.value = "";
    first.disabled = true;
    first.selected = true;
    this.presets.replaceChildren(first);
    names.forEach((name, i) => {
      const o = document.createElement("option");
      o.value = String(i);
      o.textContent = name;
      this.presets.append(o);
    });
    const tip = this.session.presetTooltip();
    this.presets.title = tip;
    this.presets.setAttribute("aria-label", tip);
  }

  private applyPreset(): void {
    const i = Number(this.presets.value);
    if (this.presets.value === "" || !Number.isInteger(i)) return;
    this.session.applyPreset(i);
    this.show();
  }

  // A group box: its caption on the top edge, its rows placed from its top.
  private frame(parent: HTMLElement, caption: string, y: number, rows: number): HTMLDivElement {
    const f = document.createElement("div");
    f.className = "frame at";
    f.setAttribute("role", "group");
    const title = document.createElement("span");
    title.className = "frame-caption";
    title.textContent = caption;
    title.id = `frame-${caption}`;
    f.setAttribute("aria-labelledby", title.id);
    f.append(title);
    place(f, P.frameX, y, P.frameW, rowY(rows) + 2);
    parent.append(f);
    return f;
  }

  private row(frame: HTMLElement, caption: string, row: number): void {
    const l = document.createElement("span");
    l.className = "row-label";
    l.textContent = caption;
    place(l, P.labelX, rowY(row), P.labelW, P.rowH);
    frame.append(l);
  }

  private entry(
    frame: HTMLElement,
    name: string,
    label: string,
    tip: string,
    x: number,
    row: number,
    width: number,
  ): HTMLInputElement {
    const t = document.createElement("input");
    t.type = "text";
    t.className = "entry";
    t.name = name;
    t.title = tip;
    t.setAttribute("aria-label", label);
    t.autocomplete = "off";
    t.spellcheck = false;
    t.inputMode = "decimal";
    place(t, x, rowY(row), width, P.rowH);
    t.addEventListener("input", () => this.session.setField(name, t.value));
    frame.append(t);
    this.entries[name] = t;
    return t;
  }

  private dms(frame: HTMLElement, name: string, label: string, degreesTip: string, row: number): void {
    const tips = [degreesTip, "0～59分", "0～59秒"];
    const parts = ["度", "分", "秒"];
    for (let i = 0; i < 3; ++i)
      this.entry(frame, `${name}${i}`, `${label}（${parts[i]}）`, tips[i], P.fieldX + i * P.dmsStep, row, P.dmsW);
  }

  private indicator(frame: HTMLElement, name: string, tip: string, tone: string, row: number): void {
    const o = document.createElement("output");
    o.className = `indicator ${tone}`;
    o.title = tip;
    o.setAttribute("aria-label", tip);
    place(o, P.rightX, rowY(row), P.rightW, P.rowH);
    frame.append(o);
    this.indicators[name] = o;
  }

  private button(
    parent: HTMLElement,
    name: string,
    caption: string,
    tip: string,
    action: () => void,
    at: [number, number, number, number],
  ): HTMLButtonElement {
    const b = pushButton(parent, caption, at, action, tip);
    this.buttons[name] = b;
    return b;
  }
}
