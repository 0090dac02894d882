// The view point window: a small globe on which the user tries out view
// longitudes, laid out as the desktop's window (px of its interior). A click
// on the globe (or Enter / Space on it) turns the trial longitude 5 degrees
// east; set writes it into the parameter window's view longitude, reset
// goes back to it, close closes. The engine checks the entries first (view),
// checks the boxes, turns and draws (picture VPoint of the session).

const VPOINT_PICTURE = 6; // the session's picture VPoint

interface VPointHooks {
  // set: the parameter window's view longitude entries were written.
  set(): void;
  // close: the parameter window's buttons come back.
  closed(): void;
}

// Its controls are made at each opening and gone at its close, as the
// desktop makes the window anew: while it is closed, no hidden box shares a
// name with the parameter window's entries.
class VPointWindow {
  readonly window: FloatingWindow;
  private readonly texts: VPointTexts;
  private readonly size: { width: number; height: number };
  private boxes: HTMLInputElement[] = [];
  private picture: PictureView | null = null;

  constructor(
    engine: Engine,
    private readonly session: Session,
    private readonly side: SideWindows,
    private readonly hooks: VPointHooks,
    at: () => { left: number; top: number },
  ) {
    this.texts = engine.vpointTexts();
    this.size = engine.pictureSize(VPOINT_PICTURE);
    this.window = new FloatingWindow("Ruvo SAT (view point)", at);
    this.window.body.classList.add("vpoint-window");
    window.addEventListener("resize", () => this.picture?.resize());
  }

  private build(): void {
    const texts = this.texts;
    const body = this.window.body;
    this.boxes = [];
    // The picture box: a sunken border around a white drawing area.
    this.picture = new PictureView(VPOINT_PICTURE, this.size, "#ffffff");
    const box = this.picture.box;
    box.classList.add("vpoint-globe");
    box.title = texts.pictureTip;
    box.tabIndex = 0;
    box.setAttribute("role", "button");
    box.setAttribute("aria-label", texts.pictureTip);
    sideAt(box, 8, 8);
    box.addEventListener("click", () => this.turn());
    box.addEventListener("keydown", (e) => {
      if (e.key !== "Enter" && e.key !== " ") return;
      e.preventDefault();
      e.stopPropagation();
      this.turn();
    });
    body.append(box);

    const label = document.createElement("span");
    label.className = "vpoint-label";
    label.textContent = texts.longitudeLabel;
    place(label, 24, 224, 105, 17);
    body.append(label);
    const parts = ["度", "分", "秒"];
    texts.boxTips.forEach((tip, i) => {
      const t = document.createElement("input");
      t.type = "text";
      t.className = "entry vpoint-entry";
      t.title = tip;
      t.setAttribute("aria-label", `経度（${parts[i]}）`);
      t.autocomplete = "off";
      t.spellcheck = false;
      t.inputMode = "decimal";
      place(t, 80 + 40 * i, 240, 33, 18);
      t.addEventListener("input", () => this.side.setVPointBox(i, t.value));
      body.append(t);
      this.boxes.push(t);
    });

    const button = (caption: string, left: number, action: () => void) =>
      pushButton(body, caption, [left, 272, 57, 25], action);
    button("set", 16, () => this.set());
    button("reset", 80, () => this.reset());
    button("close", 144, () => this.close());

    const help = document.createElement("textarea");
    help.className = "vpoint-help";
    help.readOnly = true;
    help.title = texts.helpTip;
    help.setAttribute("aria-label", texts.helpTip);
    help.value = texts.help.replace(/\r\n/g, "\n").replace(/\n$/, "");
    place(help, 16, 312, 185, 145);
    body.append(help);
  }

  // The view button: the entries checked (a refusal in its box, nothing
  // opens); the parameter window's view longitude in the boxes and the globe
  // seen from the view point.
  open(): boolean {
    const opened = this.side.openVPoint();
    void showBoxes(this.session.takeBoxes());
    if (!opened) return false;
    this.build();
    this.window.show();
    this.render();
    this.picture!.box.focus();
    return true;
  }

  private turn(): void {
    this.side.vpointClick();
    this.render();
    void showBoxes(this.session.takeBoxes());
  }

  private set(): void {
    if (this.side.vpointSet()) this.hooks.set();
    void showBoxes(this.session.takeBoxes());
  }

  private reset(): void {
    this.side.vpointReset();
    this.render();
  }

  private close(): void {
    this.side.closeVPoint();
    this.window.hide();
    this.window.body.replaceChildren();
    this.picture = null;
    this.hooks.closed();
  }

  private render(): void {
    this.picture?.replay(this.session.takeOps(VPOINT_PICTURE));
    this.side.vpointBoxes().forEach((text, i) => (this.boxes[i].value = text));
  }
}
