// The azimuth and elevation indicators: small windows with a white picture
// (201 px, a margin of 5 px) that AZ and EL open beside the parameter window.
// The engine checks the entry (its refusal in a box) and draws the needle
// and the fixed figure; the window closes itself 3 s after the last press,
// as the desktop's does.

const INDICATOR_MS = 3000;
const INDICATOR_MARGIN = 5;

// Blue letters centred at their places of the picture, px: the compass
// points just outside the ring, the elevation's 0 and 90 degrees.
const AZIMUTH_LETTERS: [string, number, number][] = [
  ["N", 100, 18],
  ["E", 182, 100],
  ["S", 100, 182],
  ["W", 18, 100],
];
const ELEVATION_LETTERS: [string, number, number][] = [
  ["0°", 112, 46],
  ["90°", 176, 104],
];

class Indicator {
  readonly window: FloatingWindow;
  private readonly picture: PictureView;
  private timer = 0;

  constructor(
    engine: Engine,
    private readonly side: SideWindows,
    title: string,
    private readonly id: SidePic,
    letters: [string, number, number][],
    private readonly at: () => { left: number; top: number },
  ) {
    this.window = new FloatingWindow(title, at);
    this.window.body.classList.add("indicator-window");
    const size = engine.indicatorSize();
    this.picture = new PictureView(id, { width: size, height: size }, "#ffffff");
    this.picture.box.classList.add("plain");
    this.picture.box.setAttribute("role", "img");
    this.picture.box.setAttribute("aria-label", title);
    sideAt(this.picture.box, INDICATOR_MARGIN, INDICATOR_MARGIN);
    for (const [text, x, y] of letters) {
      const l = document.createElement("span");
      l.className = "indicator-letter";
      l.textContent = text;
      l.setAttribute("aria-hidden", "true");
      l.style.left = `${x}px`;
      l.style.top = `${y}px`;
      this.picture.box.append(l);
    }
    this.window.body.append(this.picture.box);
    window.addEventListener("resize", () => this.picture.resize());
  }

  // AZ or EL: drawn and shown for a full 3 s from this press; refused, the
  // box says why.
  press(): void {
    if (!this.draw()) return;
    if (!this.window.open) {
      // Placed anew at each opening, as the desktop makes the window anew.
      this.window.show();
      const at = this.at();
      const e = this.window.element;
      const maxLeft = Math.max(0, document.documentElement.clientWidth - e.offsetWidth);
      const maxTop = Math.max(0, document.documentElement.clientHeight - e.offsetHeight);
      e.style.left = `${Math.min(Math.max(0, at.left), maxLeft)}px`;
      e.style.top = `${Math.min(Math.max(0, at.top), maxTop)}px`;
    }
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.window.hide(), INDICATOR_MS);
  }

  private draw(): boolean {
    if (!(this.id === SidePic.Azimuth ? this.side.azimuth() : this.side.elevation())) return false;
    this.picture.replay(this.side.takeOps(this.id));
    return true;
  }
}

class Indicators {
  readonly azimuth: Indicator;
  readonly elevation: Indicator;

  constructor(
    engine: Engine,
    private readonly session: Session,
    side: SideWindows,
    beside: () => { left: number; top: number },
  ) {
    this.azimuth = new Indicator(engine, side, "Ruvo SAT (azimuth)", SidePic.Azimuth, AZIMUTH_LETTERS, beside);
    // Under the azimuth indicator when that is open, else beside the parameter window.
    this.elevation = new Indicator(engine, side, "Ruvo SAT (elevation)", SidePic.Elevation, ELEVATION_LETTERS, () => {
      if (!this.azimuth.window.open) return beside();
      const r = this.azimuth.window.element.getBoundingClientRect();
      return { left: r.left, top: r.bottom + 8 };
    });
  }

  pressAzimuth(): void {
    this.azimuth.press();
    void showBoxes(this.session.takeBoxes());
  }

  pressElevation(): void {
    this.elevation.press();
    void showBoxes(this.session.takeBoxes());
  }
}
