// The engine as the page sees it (web/engine/bindings.cpp) and the shipped
// data (data.js, made by scripts/web).

declare const RUVO_DATA: { presets: string; mesh: string };

type Icon = "critical" | "question" | "exclamation" | "information" | "none";

interface Box {
  text: string;
  icon: Icon;
  title: string;
}

interface PageAction {
  kind: "text" | "show" | "notice" | "engine" | "ended";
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
  fieldNames(): string[];
  // The default jet experiment on a state of its own (the page's benchmark): its steps.
  benchDefaultJetExperiment(): number;
}

declare function createRuvoEngine(): Promise<Engine>;
