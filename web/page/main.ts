// The page's start: the engine, the shipped data, the windows and what joins
// them (OK opens the trace window; its end gives the buttons back).

// The shipped presets' bytes as the desktop reads a file (text.ts).
function decodePresets(base64: string): string {
  return decodeText(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
}

// The documents, beside the page.
const DOCUMENTS = {
  manual: "docs/manual/ruvosat.pdf",
  guide: "docs/guide.pdf",
  explanations: [
    { file: "docs/R_range.pdf", title: "衛星電波の有効範囲" },
    { file: "docs/orbit2.pdf", title: "軌道面" },
    { file: "docs/orbit.pdf", title: "軌道の形" },
    { file: "docs/rocket.pdf", title: "ロケットの力学" },
  ],
};

function openDocument(path: string): void {
  window.open(path, "_blank", "noopener");
}

async function startSimulator(): Promise<void> {
  const engine = await createRuvoEngine();
  const session = new engine.Session();
  session.loadPresets(decodePresets(RUVO_DATA.presets));
  if (!session.loadMesh(RUVO_DATA.mesh)) console.warn(`planets2.csv: no globe is drawn: ${session.meshProblem()}`);

  let trace: TraceWindow;
  // The parameter window's side windows, beside it.
  const side = new engine.SideWindows(session);
  // The experiment log: every run and jet experiment kept in the browser.
  const keeper: RunKeeper = new RunKeeper(engine, await openRunStore(), () => {
    if (record.window.open) void record.reload();
  });
  // A side window's place: beside `element`, to its right.
  const rightOf = (element: HTMLElement) => {
    const r = element.getBoundingClientRect();
    return { left: r.right + 8, top: r.top };
  };
  const beside = () => rightOf(parameter.element);
  const record = new RecordWindow(engine, keeper, beside);
  const thrust = new ThrustWindow(
    engine,
    session,
    side,
    {
      changed: () => parameter.showIndicators(),
      closed: () => {
        parameter.show();
        parameter.hold("thrust", false);
      },
      jetEnded: () => keeper.keep(engine.jetRun(side)),
    },
    beside,
  );
  // The indicators beside the parameter window, clear of the open side window.
  const indicators = new Indicators(engine, session, side, () => {
    const open = [thrust.window, vpoint.window].find((w) => w.open);
    return open ? rightOf(open.element) : beside();
  });
  const vpoint = new VPointWindow(
    engine,
    session,
    side,
    { set: () => parameter.show(), closed: () => parameter.hold("view", false) },
    beside,
  );
  const explan = new FloatingWindow("explan", () => {
    const r = parameter.element.getBoundingClientRect();
    return { left: r.left + 8, top: r.top + 300 };
  });
  explan.body.classList.replace("at", "documents");
  for (const d of DOCUMENTS.explanations) {
    const a = document.createElement("a");
    a.href = d.file;
    a.target = "_blank";
    a.textContent = d.title;
    explan.body.append(a);
  }
  const closeExplan = document.createElement("button");
  closeExplan.type = "button";
  closeExplan.textContent = "close";
  closeExplan.addEventListener("click", () => explan.hide());
  explan.body.append(closeExplan);

  const parameter: ParameterWindow = new ParameterWindow(session, {
    ok: () => {
      if (trace.running) return;
      const status = session.ok();
      void showBoxes(session.takeBoxes());
      if (status !== 0) return;
      parameter.showIndicators();
      parameter.hold("run", true);
      trace.open();
    },
    view: () => {
      if (vpoint.window.open) return;
      if (vpoint.open()) parameter.hold("view", true);
      parameter.showIndicators();
    },
    thrust: () => {
      if (thrust.window.open) return;
      if (thrust.open()) parameter.hold("thrust", true);
    },
    azimuth: () => indicators.pressAzimuth(),
    elevation: () => indicators.pressElevation(),
    help: () => openDocument(DOCUMENTS.manual),
    explan: () => explan.show(),
    version: () => {
      side.version();
      void showBoxes(session.takeBoxes());
    },
    quit: () => {
      trace.close();
      // The run's last keeping is written before the page starts afresh.
      void keeper.idle().then(() => location.reload());
    },
    record: () => void record.open(),
  });
  parameter.buttons.cmdHelp.addEventListener("contextmenu", (e) => {
    e.preventDefault();
    openDocument(DOCUMENTS.guide);
  });
  // The orbit button's replay of the run's trajectory (ruvo_obt on the desktop).
  const replay = new ReplayPanel(engine);
  trace = new TraceWindow(engine, session, {
    runEnded: () => parameter.hold("run", false),
    keep: () => keeper.keep(engine.sessionRun(session)),
    orbit: (bytes) => void replay.open(bytes),
  });
  window.addEventListener("pagehide", () => trace.close());
  // The page's engine and windows, for the benchmarks and a curious
  // teacher's console.
  (window as unknown as { ruvoPage: object }).ruvoPage = { engine, session, parameter, trace, record, keeper };
  document.body.classList.add("ready");
  performance.mark("ruvo-ready");
  await showBoxes(session.takeBoxes());
  parameter.entries.txtLatitude0.focus();
}

// The site's pages share this script; each names its program on its body
// (data-page): the simulator (index.html), the thrust experiment
// (vexaro.html) and the replay (replay.html).
const PAGES: Record<string, () => Promise<void>> = {
  simulator: startSimulator,
  vexaro: startSearchPage,
  replay: startReplayPage,
};

// Served over https or from localhost, the site installs as a web app and
// then works with no network (sw.js keeps every file of it); a page opened
// from file:// has no service worker and needs none.
if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("sw.js").catch((e: unknown) => console.warn(`sw.js: ${String(e)}`));

// A browser that cannot run the engine (no WebAssembly) says so where the
// page would have been, instead of loading for ever.
(PAGES[document.body.dataset.page ?? "simulator"] ?? startSimulator)().catch((e: unknown) => {
  const status = document.querySelector<HTMLElement>(".loading");
  if (status) status.textContent = `このブラウザでは起動できませんでした。(${e instanceof Error ? e.message : String(e)})`;
});
