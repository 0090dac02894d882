// The engine as the page sees it (web/engine/bindings.cpp) and the shipped
// data (data.js, made by scripts/web).

declare const RUVO_DATA: { presets: string; mesh: string; vexaroManual: string };

type Icon = "critical" | "question" | "exclamation" | "information" | "none";

interface Box {
  text: string;
  icon: Icon;
  title: string;
}

interface PageAction {
  kind: "text" | "show" | "notice" | "engine" | "ended" | "keep";
  name: string;
  text: string;
  icon?: Icon;
  title?: string;
}

interface Session {
  loadPresets(text: string): void;
  presetNames(): string[];
  presetTooltip(): string;
  loadMesh(text: string): boolean;
  meshProblem(): string;
  field(name: string): string;
  setField(name: string, text: string): boolean;
  indicator(name: string): string;
  reset(): void;
  applyPreset(index: number): void;
  ok(): number;
  runOpen(): boolean;
  setRunOptions(orbitCont: boolean, optEL: number, orbitData: boolean): void;
  setViewOptions(range: boolean, shrink: boolean): void;
  tickMs(): number;
  start(): void;
  tick(): PageAction[];
  end(): void;
  setZoomOpen(open: boolean): void;
  setSatViewOpen(open: boolean): void;
  trajectory(): Uint8Array<ArrayBuffer>;
  takeBoxes(): Box[];
  takeOps(picture: number): Float64Array;
  shapes(): Float64Array;
  lines(): Float64Array;
}

interface Engine {
  Session: { new (): Session };
  pictureSize(picture: number): { width: number; height: number };
  // The default jet experiment on a state of its own (the page's benchmark): its steps.
  benchDefaultJetExperiment(): number;
}

declare function createRuvoEngine(): Promise<Engine>;

// The side windows (web/engine/side_bindings.cpp): the thrust window, the
// indicators, the view point window and the version box on a Session.
interface ThrustView {
  values: string[]; // the sliders' value labels
  raw: Float64Array; // their unrounded values
  min: Float64Array; // the values at the ends of each slider's travel
  max: Float64Array;
  marks: Float64Array; // px, left edge of each slider's mark
  at: string;
  ag: string;
  et: string;
}

interface ThrustLayout {
  sliders: { caption: string; tooltip: string; valueTip: string }[];
  pictureTip: string;
  axisCaptions: string[];
  accelerationFrame: string;
  burnFrame: string;
  atTip: string;
  agTip: string;
  etTip: string;
  jetTip: string;
  axes: Float64Array; // per chart: horizontal then vertical axis, x1 y1 x2 y2 each (px)
  chart: { width: number; height: number };
  slider: { width: number; height: number };
  markWidth: number;
}

interface VPointTexts {
  pictureTip: string;
  longitudeLabel: string;
  boxTips: string[];
  helpTip: string;
  help: string; // lines ended by CR LF
}

interface SideWindows {
  openThrust(): boolean;
  thrustOpen(): boolean;
  thrustView(): ThrustView;
  sliderKey(slider: number, key: string): boolean;
  sliderDrag(slider: number, fraction: number): void;
  thrustOk(): void;
  thrustCancel(): boolean;
  jetStart(): boolean;
  jetRunning(): boolean;
  jetSlice(): boolean;
  azimuth(): boolean;
  elevation(): boolean;
  openVPoint(): boolean;
  vpointOpen(): boolean;
  vpointBoxes(): string[];
  setVPointBox(index: number, text: string): void;
  vpointClick(): boolean;
  vpointSet(): boolean;
  vpointReset(): void;
  closeVPoint(): void;
  version(): void;
  takeOps(picture: number): Float64Array;
  markers(): Float64Array; // per chart marker: left, top, width, height, visible, border, fill
}

interface Engine {
  SideWindows: { new (session: Session): SideWindows };
  thrustLayout(): ThrustLayout;
  vpointTexts(): VPointTexts;
  indicatorSize(): number;
}
