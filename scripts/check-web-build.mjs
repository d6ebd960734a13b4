#!/usr/bin/env node
// check-web-build OUTDIR [MODE]: every file the page and its scripts name under assets/ is in the build.
// The bundle is laid out twice (see web/vite.config.ts); a file a plugin emits only once must
// still reach the real output. A production build must also carry nothing of the devnet: none of
// the loopback addresses the devnet and e2e settings point at (exchange, chain, the devnet web
// services), and neither the devnet wallet nor the devnet login kit. And no built style sheet may leave a `text-decoration`
// shorthand of more than one value without its prefixed twin before it: WebKitGTK, the desktop
// host's engine, drops the bare form (a tooltip's dotted underline goes missing).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [out, mode] = process.argv.slice(2);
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

const web = resolve(dirname(fileURLToPath(import.meta.url)), '../web');
const files = (dir) => readdirSync(dir).flatMap((f) => (statSync(join(dir, f)).isDirectory() ? files(join(dir, f)) : [join(dir, f)]));

const postcss = createRequire(join(web, 'package.json'))('postcss');
const bare = [];
for (const file of files(out).filter((f) => f.endsWith('.css'))) {
  postcss.parse(readFileSync(file, 'utf8')).walkDecls('text-decoration', (decl) => {
    if (!/\s/.test(decl.value.trim())) return;
    const before = decl.prev();
    if (before?.type === 'decl' && before.prop === '-webkit-text-decoration') return;
    bare.push(`${relative(out, file)}: ${decl.parent.selector ?? decl.parent.name} { text-decoration: ${decl.value} }`);
  });
}
if (bare.length) {
  console.error(`${out}: text-decoration shorthands WebKitGTK drops (no -webkit- form beside them):\n  ${bare.join('\n  ')}`);
  process.exit(1);
}

if (mode === 'production') {
  const devnetAddresses = new Set();
  for (const env of ['.env.devnet', '.env.e2e']) {
    for (const m of readFileSync(join(web, env), 'utf8').matchAll(/\b(?:https?|wss?):\/\/(?:[^@/\s]*@)?([\w.-]+:\d+)/g)) devnetAddresses.add(m[1]);
  }
  const markers = [...devnetAddresses, 'org.quorlin.devnet-wallet', 'quorlin-devnet-login-session'];
  const found = [];
  for (const file of files(out).filter((f) => /\.(html|js|css|json)$/.test(f))) {
    const body = readFileSync(file, 'utf8');
    for (const marker of markers) if (body.includes(marker)) found.push(`${marker} in ${relative(out, file)}`);
  }
  if (found.length) {
    console.error(`${out}: a production build carries devnet settings or code:\n  ${found.join('\n  ')}`);
    process.exit(1);
  }
}
