// The thrust window: the chart of the thrust acceleration, the five rocket
// sliders with their values, jet exp, cancel and OK, laid out as the
// desktop's window (px of its interior). The engine steps the values, draws
// the chart and flies the experiment (web/engine/side_windows.h); this
// window selects the sliders, hands them their keys and drags, and replays.
//
// A slider is selected (red) while it has the focus, as on the desktop: a
// click selects a blue slider and hands a red one's focus to OK; Tab reaches
// them too. The step keys "+", "-", "*", "/", the arrows and Page Up / Down
// step it; a drag moves its mark's middle to the pointer.

const enum SidePic {
  Chart = 0,
  Azimuth = 1,
  Elevation = 2,
}

const SLIDER_BLUE = "#0000ff";
const SLIDER_RED = "#ff0000";

interface ThrustHooks {
  // A jet experiment has ended: its record is worth keeping.
  jetEnded(): void;
  // A redraw: the parameter window's acceleration labels follow.
  changed(): void;
  // OK (the entries written) or cancel: the window has closed.
  closed(): void;
}

// Its controls are made at each opening and gone at its close, as the
// desktop makes the window anew: while it is closed, no hidden slider shares
// a name with the parameter window's entries.
class ThrustWindow {
  readonly window: FloatingWindow;
  private readonly layout: ThrustLayout;
  private panel: ThrustPanel | null = null;
  private sliders: HTMLDivElement[] = [];
  private buttons!: Record<"cmdJet" | "cmdCancel" | "cmdOK", HTMLButtonElement>;
  private selected = -1; // the red slider
  private jetRunning = false;

  constructor(
    engine: Engine,
    private readonly session: Session,
    private readonly side: SideWindows,
    private readonly hooks: ThrustHooks,
    at: () => { left: number; top: number },
  ) {
    this.layout = engine.thrustLayout();
    this.window = new FloatingWindow("Ruvo SAT (thrust)", at);
    this.window.body.classList.add("thrust-window");
    // Enter presses OK, or the button that has the focus; Escape does
    // nothing (the window has no cancel key).
    this.window.element.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" || e.isComposing || document.activeElement instanceof HTMLButtonElement) return;
      e.preventDefault();
      if (!this.buttons.cmdOK.disabled) this.buttons.cmdOK.click();
    });
    window.addEventListener("resize", () => this.panel?.chart.resize());
  }

  private build(): void {
    const body = this.window.body;
    this.panel = buildThrustPanel(body, this.layout, 0);
    this.sliders = this.panel.sliders;
    this.sliders.forEach((s, i) => this.wireSlider(s, i));

    const button = (caption: string, left: number, action: () => void) =>
      pushButton(body, caption, [left, 408, 73, 25], action);
    this.buttons = {
      cmdJet: button("jet exp", 16, () => void this.jet()),
      cmdCancel: button("cancel", 112, () => this.cancel()),
      cmdOK: button("OK", 208, () => this.ok()),
    };
    this.buttons.cmdJet.title = this.layout.jetTip;
    this.buttons.cmdOK.classList.add("default");
  }

  // The thrust button: the engine checks the altitude entry (its refusal in a
  // box) and the window opens with the chart of the current rocket.
  open(): boolean {
    const opened = this.side.openThrust();
    void showBoxes(this.session.takeBoxes());
    if (!opened) return false;
    this.build();
    this.setRunning(false);
    this.select(-1);
    this.window.show();
    this.render();
    this.buttons.cmdOK.focus();
    return true;
  }

  private close(): void {
    this.selected = -1;
    this.window.hide();
    this.window.body.replaceChildren();
    this.panel = null;
    this.hooks.closed();
  }

  private ok(): void {
    if (this.jetRunning) return;
    this.side.thrustOk();
    this.close();
  }

  private cancel(): void {
    // During an experiment cancel stops it; the window stays.
    if (!this.side.thrustCancel()) return;
    this.close();
  }

  // jet exp: the experiment in slices, its boxes shown as each slice ends;
  // the sliders, jet exp and OK wait meanwhile, cancel stops it.
  private async jet(): Promise<void> {
    if (this.jetRunning || !this.side.jetStart()) return;
    this.setRunning(true);
    for (;;) {
      const ended = this.side.jetSlice();
      if (ended) this.hooks.jetEnded();
      await showBoxes(this.session.takeBoxes());
      if (ended || !this.side.jetRunning()) break;
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (!this.side.jetRunning()) break;
    }
    this.setRunning(false);
  }

  private setRunning(on: boolean): void {
    this.jetRunning = on;
    this.buttons.cmdJet.disabled = on;
    this.buttons.cmdOK.disabled = on;
    for (const s of this.sliders) {
      s.setAttribute("aria-disabled", String(on));
      s.tabIndex = on ? -1 : 0;
    }
    if (on) this.select(-1);
  }

  private wireSlider(s: HTMLDivElement, i: number): void {
    wireThrustSlider(s, i, this.layout, {
      busy: () => this.jetRunning,
      selected: () => this.selected,
      select: (j) => this.select(j),
      // A click on the red slider hands the focus to OK.
      away: () => this.buttons.cmdOK.focus(),
      key: (key) => this.side.sliderKey(i, key),
      drag: (fraction) => this.side.sliderDrag(i, fraction),
      keyed: () => {
        this.render();
        void this.boxesThenBack(i);
      },
      dragged: () => this.render(),
    });
  }

  // A refusal's box, then the slider that was typed on selected again.
  private async boxesThenBack(i: number): Promise<void> {
    const boxes = this.session.takeBoxes();
    if (boxes.length === 0) return;
    await showBoxes(boxes);
    if (this.window.open && !this.jetRunning) this.sliders[i].focus();
  }

  private select(i: number): void {
    this.selected = i;
    this.sliders.forEach((s, j) => (s.style.backgroundColor = j === i ? SLIDER_RED : SLIDER_BLUE));
  }

  // The engine's last redraw on the page.
  private render(): void {
    if (!this.panel) return;
    const side = this.side;
    renderThrustPanel(this.panel, {
      chartOps: () => side.takeOps(SidePic.Chart),
      view: () => side.thrustView(),
      markers: () => side.markers(),
    });
    this.hooks.changed();
  }
}

// A side window's element at a place of its body, px.
function sideAt(e: HTMLElement, left: number, top: number): void {
  e.style.left = `${left}px`;
  e.style.top = `${top}px`;
}

// The chart area and the five slider rows of a thrust window, `down` px
// lower than in the simulator's (vexaro's window has them 8 px lower): the
// picture, its axes and captions, the markers of the setting, the
// acceleration and burn-time frames, and per row the caption, the slider
// with its mark and the value label. `valueTips` replaces the value labels'
// tooltips where the window's differ.
interface ThrustPanel {
  chart: PictureView;
  sliders: HTMLDivElement[];
  marks: HTMLDivElement[];
  values: HTMLOutputElement[];
  markers: SVGEllipseElement[];
  labels: Record<"at" | "ag" | "et", HTMLOutputElement>;
}

function buildThrustPanel(
  body: HTMLElement,
  layout: ThrustLayout,
  down: number,
  valueTips: (string | undefined)[] = [],
): ThrustPanel {
  const chart = new PictureView(SidePic.Chart, layout.chart, "transparent");
  chart.box.classList.add("plain");
  chart.box.title = layout.pictureTip;
  chart.box.setAttribute("role", "img");
  chart.box.setAttribute("aria-label", layout.pictureTip);
  sideAt(chart.box, 8, 8 + down);
  body.append(chart.box);
  const svg = chart.box.querySelector("svg")!;
  for (let i = 0; i < 3; ++i) {
    for (const at of [i * 8, i * 8 + 4]) {
      const l = document.createElementNS(SVG, "line");
      l.setAttribute("x1", String(layout.axes[at] + 0.5));
      l.setAttribute("y1", String(layout.axes[at + 1] + 0.5));
      l.setAttribute("x2", String(layout.axes[at + 2] + 0.5));
      l.setAttribute("y2", String(layout.axes[at + 3] + 0.5));
      l.setAttribute("stroke", "#808080");
      svg.prepend(l);
    }
    // Centred under its axis, 40 px right of the axis's start, 8 px below it.
    const caption = document.createElement("span");
    caption.className = "axis-caption";
    caption.textContent = layout.axisCaptions[i];
    place(caption, layout.axes[i * 8] + 40, layout.axes[i * 8 + 1] + 8, 57, 12);
    chart.box.append(caption);
  }
  const markers: SVGEllipseElement[] = [];
  for (let i = 0; i < 3; ++i) markers.push(chart.marker());
  const frame = (title: string, left: number, top: number, height: number) => {
    const f = document.createElement("div");
    f.className = "frame side-frame";
    f.setAttribute("role", "group");
    f.setAttribute("aria-label", title);
    const c = document.createElement("span");
    c.className = "frame-caption";
    c.textContent = title;
    f.append(c);
    place(f, left, top, 89, height);
    chart.box.append(f);
    return f;
  };
  const acceleration = frame(layout.accelerationFrame, 168, 160, 65);
  const burn = frame(layout.burnFrame, 168, 232, 41);
  const label = (f: HTMLElement, tip: string, tone: string, top: number) => {
    const o = document.createElement("output");
    o.className = `side-value ${tone}`;
    o.title = tip;
    o.setAttribute("aria-label", tip);
    place(o, 24, top, 41, 17);
    f.append(o);
    return o;
  };
  const panel: ThrustPanel = {
    chart,
    sliders: [],
    marks: [],
    values: [],
    markers,
    labels: {
      at: label(acceleration, layout.atTip, "red", 14),
      ag: label(acceleration, layout.agTip, "blue", 38),
      et: label(burn, layout.etTip, "red", 14),
    },
  };

  layout.sliders.forEach((row, i) => {
    const top = 320 + down + 16 * i;
    const caption = document.createElement("span");
    caption.className = "slider-caption";
    caption.textContent = row.caption;
    place(caption, 16, top, 81, 17);
    const s = document.createElement("div");
    s.className = "slider";
    s.tabIndex = 0;
    s.setAttribute("role", "slider");
    s.setAttribute("aria-label", row.caption);
    s.setAttribute("aria-orientation", "horizontal");
    s.title = row.tooltip;
    place(s, 104, top, layout.slider.width, layout.slider.height);
    const mark = document.createElement("div");
    mark.className = "slider-mark";
    place(mark, 0, 0, layout.markWidth, layout.slider.height);
    s.append(mark);
    const value = document.createElement("output");
    value.className = "side-value small-value blue";
    value.title = valueTips[i] ?? row.valueTip;
    value.setAttribute("aria-label", `${row.caption}の値`);
    place(value, 232, top, 49, 14);
    body.append(caption, s, value);
    panel.sliders.push(s);
    panel.marks.push(mark);
    panel.values.push(value);
  });
  return panel;
}

// What a thrust panel shows: the engine's last redraw of its chart.
interface ThrustSource {
  chartOps(): Float64Array;
  view(): ThrustView;
  markers(): Float64Array;
}

function renderThrustPanel(p: ThrustPanel, source: ThrustSource): void {
  p.chart.replay(source.chartOps());
  const v = source.view();
  v.values.forEach((text, i) => {
    p.values[i].value = text;
    const s = p.sliders[i];
    s.setAttribute("aria-valuenow", String(v.raw[i]));
    s.setAttribute("aria-valuetext", text);
    s.setAttribute("aria-valuemin", String(v.min[i]));
    s.setAttribute("aria-valuemax", String(v.max[i]));
    p.marks[i].style.left = `${v.marks[i]}px`;
  });
  p.labels.at.value = v.at;
  p.labels.ag.value = v.ag;
  p.labels.et.value = v.et;
  const m = source.markers();
  p.markers.forEach((e, i) => placeMarker(e, m, i * 7));
}

// What a slider's events ask of its window.
interface SliderHooks {
  busy(): boolean; // the slider takes nothing meanwhile (an experiment runs)
  selected(): number;
  select(i: number): void;
  away(): void; // a click on the red slider: the focus to the window's default command
  key(key: string): boolean; // false: not the slider's key
  drag(fraction: number): void;
  keyed(): void;
  dragged(): void;
}

// A slider selected (red) while it has the focus, as on the desktop: a click
// selects a blue slider and hands a red one's focus away; the step keys step
// it; a drag moves its mark's middle to the pointer.
function wireThrustSlider(s: HTMLDivElement, i: number, layout: ThrustLayout, hooks: SliderHooks): void {
  s.addEventListener("focus", () => hooks.select(i));
  s.addEventListener("blur", (e) => {
    // A message box taking over keeps the selection: the focus comes back.
    const to = e.relatedTarget as Element | null;
    if (to && to.closest("dialog.message")) return;
    if (hooks.selected() === i) hooks.select(-1);
  });
  s.addEventListener("keydown", (e) => {
    if (hooks.busy() || e.isComposing || e.ctrlKey || e.metaKey || e.altKey) return;
    if (!hooks.key(e.key)) return;
    e.preventDefault();
    hooks.keyed();
  });
  let dragging = false;
  s.addEventListener("pointerdown", (e) => {
    if (hooks.busy() || e.button !== 0) return;
    e.preventDefault();
    if (hooks.selected() === i) hooks.away();
    else s.focus();
    s.setPointerCapture(e.pointerId);
    dragging = true;
  });
  s.addEventListener("pointermove", (e) => {
    if (!dragging || hooks.busy()) return;
    // A drag selects the slider as a click does, then moves its value.
    if (hooks.selected() !== i) s.focus();
    const x = e.clientX - s.getBoundingClientRect().left;
    const travel = layout.slider.width - layout.markWidth;
    hooks.drag((x - layout.markWidth / 2) / travel);
    hooks.dragged();
  });
  const up = () => {
    dragging = false;
  };
  s.addEventListener("pointerup", up);
  s.addEventListener("pointercancel", up);
}
