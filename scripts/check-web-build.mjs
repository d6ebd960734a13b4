#!/usr/bin/env node
// check-web-build OUTDIR: every file the page and its scripts name under assets/ is in the build.
// The bundle is laid out twice (see web/vite.config.ts); a file a plugin emits only once must
// still reach the real output.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const out = process.argv[2];
const assets = new Set(readdirSync(join(out, 'assets')));
const missing = new Set();
const named = /assets\/([\w.-]+\.(?:js|css|woff2|wasm|png|svg|mp3|riv|webm))|"\.\/([\w.-]+\.js)"/g;
for (const file of ['index.html', ...[...assets].filter((f) => /\.(js|css)$/.test(f)).map((f) => `assets/${f}`)]) {
  for (const m of readFileSync(join(out, file), 'utf8').matchAll(named)) {
    const name = m[1] ?? m[2];
    if (!assets.has(name)) missing.add(`${name} (named in ${file})`);
  }
}
if (missing.size) {
  console.error(`${out}: files the build refers to but lacks:\n  ${[...missing].join('\n  ')}`);
  process.exit(1);
}
