// The page's message boxes and small windows.
//
// A message box is modal, as the desktop's: it shows the engine's text with
// its icon and title and resolves when it is closed (OK, Enter or Escape).
// Boxes asked for while one is open wait their turn.

const ICON_SIGNS: Record<Icon, string> = {
  critical: "✖",
  question: "?",
  exclamation: "!",
  information: "i",
  none: "",
};

// A control at its place in its window, px of the window's interior.
function place(e: HTMLElement, left: number, top: number, width: number, height: number): void {
  e.style.left = `${left}px`;
  e.style.top = `${top}px`;
  e.style.width = `${width}px`;
  e.style.height = `${height}px`;
}

// A push button with its caption, at its place on `parent`.
function pushButton(
  parent: HTMLElement,
  caption: string,
  at: [number, number, number, number],
  action: () => void,
  tip = "",
): HTMLButtonElement {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = caption;
  if (tip) b.title = tip;
  place(b, ...at);
  b.addEventListener("click", action);
  parent.append(b);
  return b;
}

let boxQueue: Promise<unknown> = Promise.resolve();

// A modal box with `answers` as its buttons, in turn with the other boxes:
// the answer clicked (Escape: `onCancel`). The last button has the focus.
function answerBox<T>(box: Box, answers: [string, T][], onCancel: T): Promise<T> {
  const shown = boxQueue.then(
    () =>
      new Promise<T>((resolve) => {
        const d = document.createElement("dialog");
        d.className = `message ${box.icon}`;
        d.setAttribute("aria-label", box.title);
        const title = document.createElement("div");
        title.className = "title";
        title.textContent = box.title;
        const body = document.createElement("div");
        body.className = "message-body";
        const sign = document.createElement("span");
        sign.className = "icon";
        sign.textContent = ICON_SIGNS[box.icon];
        sign.setAttribute("aria-hidden", "true");
        const text = document.createElement("p");
        text.textContent = box.text;
        body.append(sign, text);
        const row = document.createElement("div");
        row.className = "buttons";
        const close = (answer: T) => {
          d.close();
          d.remove();
          resolve(answer);
        };
        for (const [caption, answer] of answers) {
          const b = document.createElement("button");
          b.textContent = caption;
          b.addEventListener("click", () => close(answer));
          row.append(b);
        }
        d.append(title, body, row);
        document.body.append(d);
        d.addEventListener("cancel", (e) => {
          e.preventDefault();
          close(onCancel);
        });
        d.showModal();
        (row.lastElementChild as HTMLButtonElement).focus();
      }),
  );
  boxQueue = shown;
  return shown;
}

function messageBox(box: Box): Promise<void> {
  return answerBox(box, [["OK", undefined]], undefined);
}

// A question with はい and いいえ; true for はい. いいえ has the focus, and
// Escape answers it.
function askYesNo(text: string, title: string): Promise<boolean> {
  return answerBox(
    { text, icon: "question", title },
    [
      ["はい", true],
      ["いいえ", false],
    ],
    false,
  );
}

async function showBoxes(boxes: Box[]): Promise<void> {
  for (const b of boxes) await messageBox(b);
}

// A small window of the page (the zoom, the satellite view, the indicators):
// a panel over the page that its title bar moves, by mouse or by touch, kept
// inside the page.
class FloatingWindow {
  readonly element: HTMLElement;
  readonly body: HTMLDivElement;
  private placed = false;

  constructor(title: string, readonly place: () => { left: number; top: number }) {
    this.element = document.createElement("section");
    this.element.className = "window floating";
    this.element.hidden = true;
    this.element.setAttribute("aria-label", title);
    const bar = document.createElement("h2");
    bar.className = "title";
    bar.textContent = title;
    this.body = document.createElement("div");
    this.body.className = "body at";
    this.element.append(bar, this.body);
    document.body.append(this.element);
    bar.addEventListener("pointerdown", (e) => this.drag(e));
  }

  get open(): boolean {
    return !this.element.hidden;
  }

  show(): void {
    this.element.hidden = false;
    if (!this.placed) {
      const at = this.place();
      this.moveTo(at.left, at.top);
      this.placed = true;
    }
  }

  hide(): void {
    this.element.hidden = true;
  }

  private moveTo(left: number, top: number): void {
    const w = this.element.offsetWidth, h = this.element.offsetHeight;
    const maxLeft = Math.max(0, document.documentElement.clientWidth - w);
    const maxTop = Math.max(0, document.documentElement.clientHeight - h);
    this.element.style.left = `${Math.min(Math.max(0, left), maxLeft)}px`;
    this.element.style.top = `${Math.min(Math.max(0, top), maxTop)}px`;
  }

  private drag(start: PointerEvent): void {
    const bar = start.currentTarget as HTMLElement;
    const x0 = start.clientX - this.element.offsetLeft, y0 = start.clientY - this.element.offsetTop;
    bar.setPointerCapture(start.pointerId);
    const move = (e: PointerEvent) => this.moveTo(e.clientX - x0, e.clientY - y0);
    const up = () => {
      bar.removeEventListener("pointermove", move);
      bar.removeEventListener("pointerup", up);
    };
    bar.addEventListener("pointermove", move);
    bar.addEventListener("pointerup", up);
    start.preventDefault();
  }
}

// A file offered as a download (a page saves into the browser's downloads).
function saveDownload(name: string, data: BlobPart, type: string): void {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
