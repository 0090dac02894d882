// The site's service worker (sw.js): every file of the site, listed at
// build time and named by a version made of their contents, so that an
// installed site works with no network at all and a new build replaces the
// old files whole. Run by scripts/web: node make_offline.mjs SITE_DIR TEMPLATE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";

const [site, template] = process.argv.slice(2);
if (!site || !template) throw new Error("usage: make_offline.mjs SITE_DIR sw_template.js");

function filesOf(dir) {
  return readdirSync(dir)
    .sort()
    .flatMap((name) => {
      const path = join(dir, name);
      return statSync(path).isDirectory() ? filesOf(path) : [path];
    });
}

const hash = createHash("sha256");
const files = [];
for (const path of filesOf(site)) {
  const name = relative(site, path).split("\\").join("/");
  if (name === "sw.js") continue;
  hash.update(name).update(readFileSync(path));
  files.push(`./${name}`);
}
const version = hash.digest("hex").slice(0, 16);
const text = readFileSync(template, "utf8")
  .replace("__VERSION__", version)
  .replace("__FILES__", JSON.stringify(files, null, 2));
writeFileSync(join(site, "sw.js"), text);
console.log(`sw.js: ${files.length} files, version ${version}`);
