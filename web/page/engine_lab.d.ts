// The engine's lab bindings as the page sees them (web/engine/lab_bindings.cpp):
// vexaro's window on the main thread, a worker's share of its search.

// A part of the search as a worker gives it back: its best peak (the
// 1-based combination and step at which it stood highest, km) and how many
// flights it flew and left early.
interface LabPart {
  accepted: boolean;
  altitude: number;
  index: number;
  step: number;
  flown: number;
  pruned: number;
}

interface LabEnd {
  kind: "cancelled" | "noLiftOff" | "report";
  fileName: string; // ###_vexaro_<from>_<to>.txt
  bytes: Uint8Array<ArrayBuffer>; // Shift_JIS, CR LF
}

interface LabWindow {
  view(): ThrustView;
  takeOps(): Float64Array;
  markers(): Float64Array;
  sliderKey(slider: number, key: string): boolean;
  sliderDrag(slider: number, fraction: number): void;
  version(): void;
  takeBoxes(): Box[];
  range(): { mass: number; from: number; to: number };
  setRange(from: number, to: number): void;
  searchStart(): boolean;
  searching(): boolean;
  total(): number;
  lead(): number;
  record(): number;
  finished(): number;
  progressText(): string;
  progress(): number;
  searchTake(part: LabPart): void;
  searchEnd(cancelled: boolean): LabEnd;
}

interface LabRange {
  total(): number;
  fly(begin: number, end: number, record: number): LabPart;
  delete(): void;
}

interface Engine {
  LabWindow: { new (): LabWindow };
  LabRange: { new (mass: number, from: number, to: number): LabRange };
}
