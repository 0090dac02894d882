// The experiment log's engine (web/engine/log_bindings.cpp): runs as the
// log's JSON holds them (the desktop's ruvo_log.json), checked, named,
// shown and written as CSV by the core.

interface SeriesValues {
  time: number[]; // s since launch
  altitude: number[]; // km
  speed: number[]; // km/s
  flight_path_angle: number[]; // deg
  ground_distance: number[]; // km
  latitude: number[]; // deg
  longitude: number[]; // deg
  energy: number[]; // MJ/kg
}

interface SeriesObject extends SeriesValues {
  powered: number; // how many samples are of the powered flight
}

// What a run flew: its members of the log's JSON less its number, name and start.
interface FlightMembers {
  kind: "trace" | "jet";
  end: string;
  launch: Record<string, number>;
  burnout: Record<string, number> | null;
  elements: Record<string, number> | null;
}

interface RunHead extends FlightMembers {
  id: number;
  name: string;
  started: string; // local time, 2026-12-14T10:05:03.250
}

interface RunObject extends RunHead {
  series: SeriesObject;
}

// A run just flown, with its start (ms since 1970 UTC).
interface FlightObject extends FlightMembers {
  series: SeriesObject;
  startedMs: number;
}

interface Engine {
  // The session's run once it has flown a tick (null before).
  sessionRun(session: Session): FlightObject | null;
  // The jet experiment that has just ended, once (null: none, or cancelled).
  jetRun(side: SideWindows): FlightObject | null;
  // Whether an object read from a file holds a run, and why not (the desktop's texts).
  checkRun(run: unknown): { ok: boolean; why: string };
  defaultRunName(run: FlightMembers, id: number): string;
  // The 実験記録 table's columns, and a run's cells in them (null: not a run).
  tableColumns(): { head: string; tip: string }[];
  tableCells(run: RunObject): string[] | null;
  // The runs' CSV and series CSV, the desktop's bytes.
  csvFiles(runs: RunObject[]): { runs: Uint8Array<ArrayBuffer>; series: Uint8Array<ArrayBuffer> };
}
