// The picture port on Canvas 2D: a picture box with a drawing surface that
// keeps what is drawn until it is cleared (the background, a colour or the
// world map, stays), and above it the markers and radius lines, whose states
// the engine keeps. Sharp on high-density screens: the surface has a device
// pixel for each of them, and one picture pixel is drawn as a whole
// picture pixel.

const enum Op {
  Clear = 0,
  Pset = 1,
  Line = 2,
  Circle = 3,
  Disc = 4,
  Fill = 5,
  Width = 6,
}

const SVG = "http://www.w3.org/2000/svg";

const colours = new Map<number, string>();
function colour(n: number): string {
  let c = colours.get(n);
  if (c === undefined) {
    c = "#" + (n | 0).toString(16).padStart(6, "0");
    colours.set(n, c);
  }
  return c;
}

class PictureView {
  readonly box: HTMLDivElement;
  readonly width: number;
  readonly height: number;
  private readonly canvas: HTMLCanvasElement;
  private readonly ctx: CanvasRenderingContext2D;
  private readonly overlay: SVGSVGElement;
  private fill = "#000000";
  private lineWidth = 1;
  private ratio = 0;

  // `id` is the engine's picture number; `background` a CSS colour.
  constructor(readonly id: number, size: { width: number; height: number }, background: string) {
    this.width = size.width;
    this.height = size.height;
    this.box = document.createElement("div");
    this.box.className = "picture";
    this.box.dataset.picture = String(id);
    this.box.style.width = `${size.width}px`;
    this.box.style.height = `${size.height}px`;
    this.box.style.backgroundColor = background;
    this.canvas = document.createElement("canvas");
    this.canvas.style.width = `${size.width}px`;
    this.canvas.style.height = `${size.height}px`;
    this.canvas.setAttribute("aria-hidden", "true");
    this.ctx = this.canvas.getContext("2d")!;
    this.overlay = document.createElementNS(SVG, "svg");
    this.overlay.setAttribute("width", String(size.width));
    this.overlay.setAttribute("height", String(size.height));
    this.overlay.setAttribute("aria-hidden", "true");
    this.box.append(this.canvas, this.overlay);
    this.resize();
  }

  // The surface at the screen's density (it changes when the reader zooms
  // the page or moves it to another screen): what is drawn is carried over,
  // scaled, so that no track is lost.
  resize(): void {
    const ratio = Math.max(1, Math.round((window.devicePixelRatio || 1) * 100) / 100);
    if (ratio === this.ratio) return;
    let old: HTMLCanvasElement | null = null;
    if (this.ratio > 0) {
      old = document.createElement("canvas");
      old.width = this.canvas.width;
      old.height = this.canvas.height;
      old.getContext("2d")!.drawImage(this.canvas, 0, 0);
    }
    this.ratio = ratio;
    this.canvas.width = Math.round(this.width * ratio);
    this.canvas.height = Math.round(this.height * ratio);
    this.ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (old) this.ctx.drawImage(old, 0, 0, this.canvas.width, this.canvas.height);
    this.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  // Replays the engine's drawings (web/engine/canvas_ports.h). Lines in a
  // row of one colour and pen (a globe's wire frame: some thousand edges)
  // go into one path, stroked once.
  replay(ops: Float64Array): void {
    const c = this.ctx;
    let path = ""; // the colour of the lines gathered and not yet stroked
    const stroke = () => {
      if (path === "") return;
      c.strokeStyle = path;
      c.lineWidth = this.lineWidth;
      c.stroke();
      path = "";
    };
    let i = 0;
    while (i < ops.length) {
      const op = ops[i] as Op;
      if (op !== Op.Line) stroke();
      switch (op) {
        case Op.Clear:
          c.clearRect(0, 0, this.width, this.height);
          i += 1;
          break;
        case Op.Pset:
          c.fillStyle = colour(ops[i + 3]);
          c.fillRect(ops[i + 1], ops[i + 2], 1, 1);
          i += 4;
          break;
        case Op.Line: {
          // A pixel's centre is half a pixel in: a one-pixel pen covers the
          // pixels the desktop's covers.
          const col = colour(ops[i + 5]);
          if (col !== path) {
            stroke();
            c.beginPath();
            path = col;
          }
          c.moveTo(ops[i + 1] + 0.5, ops[i + 2] + 0.5);
          c.lineTo(ops[i + 3] + 0.5, ops[i + 4] + 0.5);
          i += 6;
          break;
        }
        case Op.Circle:
        case Op.Disc:
          c.beginPath();
          c.arc(ops[i + 1] + 0.5, ops[i + 2] + 0.5, Math.max(0, ops[i + 3]), 0, 2 * Math.PI);
          if (op === Op.Disc) {
            c.fillStyle = this.fill;
            c.fill();
          }
          c.strokeStyle = colour(ops[i + 4]);
          c.lineWidth = this.lineWidth;
          c.stroke();
          i += 5;
          break;
        case Op.Fill:
          this.fill = colour(ops[i + 1]);
          i += 2;
          break;
        case Op.Width:
          this.lineWidth = ops[i + 1];
          i += 2;
          break;
        default:
          return; // an opcode this page does not know: the rest is skipped
      }
    }
    stroke();
  }

  // A marker on this picture, placed from the engine's state.
  marker(): SVGEllipseElement {
    const e = document.createElementNS(SVG, "ellipse");
    e.setAttribute("visibility", "hidden");
    this.overlay.append(e);
    return e;
  }

  radiusLine(): SVGLineElement {
    const l = document.createElementNS(SVG, "line");
    l.setAttribute("visibility", "hidden");
    this.overlay.append(l);
    return l;
  }
}

// One marker's state: left, top, width, height, visible, border, fill.
function placeMarker(e: SVGEllipseElement, s: Float64Array, at: number): void {
  const visible = s[at + 4] !== 0;
  e.setAttribute("visibility", visible ? "visible" : "hidden");
  if (!visible) return;
  const w = s[at + 2], h = s[at + 3];
  e.setAttribute("cx", String(s[at] + w / 2));
  e.setAttribute("cy", String(s[at + 1] + h / 2));
  e.setAttribute("rx", String(Math.max(0, w / 2 - 0.5)));
  e.setAttribute("ry", String(Math.max(0, h / 2 - 0.5)));
  e.setAttribute("stroke", colour(s[at + 5]));
  e.setAttribute("fill", colour(s[at + 6]));
}

// One radius line's state: x1, y1, x2, y2, visible, colour.
function placeLine(l: SVGLineElement, s: Float64Array, at: number): void {
  const visible = s[at + 4] !== 0;
  l.setAttribute("visibility", visible ? "visible" : "hidden");
  if (!visible) return;
  l.setAttribute("x1", String(s[at] + 0.5));
  l.setAttribute("y1", String(s[at + 1] + 0.5));
  l.setAttribute("x2", String(s[at + 2] + 0.5));
  l.setAttribute("y2", String(s[at + 3] + 0.5));
  l.setAttribute("stroke", colour(s[at + 5]));
}
