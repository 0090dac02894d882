// The shipped data for the page, as one script (a page opened from file://
// may not read the files beside it): the presets' bytes as they are in
// orbit_p7.csv (Shift_JIS or UTF-8, decoded by the page as the desktop
// decodes them), the globe mesh planets2.csv, and vexaro's manual
// vexaro.txt (its bytes, decoded the same way).
//   node make_data.mjs ASSETS_DIR OUT_FILE
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [assets, out] = process.argv.slice(2);
const presets = readFileSync(join(assets, "orbit_p7.csv")).toString("base64");
const mesh = readFileSync(join(assets, "planets2.csv"), "latin1");
const vexaroManual = readFileSync(join(assets, "vexaro.txt")).toString("base64");
writeFileSync(
  out,
  "// Made by scripts/web from the shipped orbit_p7.csv, planets2.csv and vexaro.txt.\n" +
    `var RUVO_DATA = ${JSON.stringify({ presets, mesh, vexaroManual })};\n`,
);
