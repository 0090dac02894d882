// The engine's replay bindings as the page sees them (web/engine/replay_bindings.cpp).

interface ReplayTick {
  shown: boolean; // a row was shown (false only past the last row)
  more: boolean; // false: the last row is shown, the clock stops
  interval: number; // ms to wait before the next row
  labels: string[]; // lblT, lblY, lblA, lblX, lblV, lblE, lblEL
}

interface Replay {
  // A trajectory file's decoded text: 0, or the error number (62, 9); a
  // failure leaves the flight on show.
  load(text: string): number;
  // The start button: false when there is nothing to replay.
  start(): boolean;
  tick(): ReplayTick;
  rowCount(): number;
  takeOps(): Float64Array;
  markers(): Float64Array; // shaSAT1 then shaSAT2: left, top, width, height, visible, border, fill
}

interface Engine {
  Replay: { new (): Replay; readonly pictureSize: number };
  // The error box's text for an error number of the reading.
  replayFailureText(error: number): string;
  // The largest trajectory file read, bytes: a larger one is error 9 unread.
  replayMaxFileBytes(): number;
}
