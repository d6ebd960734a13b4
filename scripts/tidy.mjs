#!/usr/bin/env node
// clang-tidy over the native build's translation units under the given folders, in parallel,
// skipping a unit that passed before with the same inputs. A unit's key is the hash of the
// tidy binary's version, every .clang-tidy file, its compile command and the content of every
// file it includes (ninja's dependency record of the last build); a unit whose record is
// missing or stale is always checked. Only passes are remembered (build/tidy-cache), so a
// finding is reported again on every run until it is mended.
// Usage: node scripts/tidy.mjs [-j N] dir...
import { spawn, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const build = join(root, 'build');
const cache = join(build, 'tidy-cache');
const tidy = 'clang-tidy-19';
// Debian's Boost predates clang's detection of C++20 coroutines, which the host's server uses.
const extraArgs = ['-extra-arg=-DBOOST_ASIO_HAS_CO_AWAIT=1', '-extra-arg=-DBOOST_ASIO_HAS_STD_COROUTINE=1'];

const args = process.argv.slice(2);
let jobs = 8;
const dirs = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '-j') jobs = Number(args[++i]);
  else dirs.push(args[i].replace(/\/$/, ''));
}

const sha = (text) => createHash('sha256').update(text).digest('hex');
const run = (cmd, argv) => {
  const r = spawnSync(cmd, argv, { cwd: root, encoding: 'utf8', maxBuffer: 1 << 28 });
  if (r.status !== 0) throw new Error(`${cmd} ${argv.join(' ')}: ${r.stderr || r.error?.message}`);
  return r.stdout;
};

const units = JSON.parse(readFileSync(join(build, 'compile_commands.json'), 'utf8')).filter((u) =>
  dirs.some((d) => u.file.startsWith(`${root}/${d}/`)),
);

// ninja -t deps: "<object>: #deps N, deps mtime T (VALID|STALE)" and then one indented path a line.
const deps = new Map();
let current = null;
for (const line of run('ninja', ['-C', build, '-t', 'deps']).split('\n')) {
  const head = /^(\S.*): #deps \d+, deps mtime \d+ \((\w+)\)$/.exec(line);
  if (head) {
    current = head[2] === 'VALID' ? [] : null;
    if (current) deps.set(head[1], current);
  } else if (current && line.trim()) current.push(line.trim());
}

const fileHashes = new Map();
const fileHash = (path) => {
  const full = resolve(build, path);
  if (!fileHashes.has(full)) fileHashes.set(full, existsSync(full) ? sha(readFileSync(full)) : 'missing');
  return fileHashes.get(full);
};
const configs = run('git', ['ls-files', '-z', '--', '*.clang-tidy', '.clang-tidy'])
  .split('\0')
  .filter(Boolean)
  .map((f) => `${f}\n${readFileSync(join(root, f), 'utf8')}`)
  .join('\n');
const base = sha([run(tidy, ['--version']), extraArgs.join(' '), configs].join('\n'));

const keyOf = (unit) => {
  const object = /(?:^|\s)-o\s+(\S+)/.exec(unit.command)?.[1];
  const list = object && deps.get(object);
  if (!list) return null;
  return sha([base, unit.command, ...list.map((p) => `${p} ${fileHash(p)}`)].join('\n'));
};

mkdirSync(cache, { recursive: true });
const todo = [];
let cached = 0;
for (const unit of units) {
  const key = keyOf(unit);
  if (key && existsSync(join(cache, key))) cached++;
  else todo.push({ unit, key });
}
console.log(`clang-tidy: ${todo.length} of ${units.length} units to check (${cached} unchanged since they passed)`);

// Noise clang-tidy prints around its findings.
const noise = /^(\d+ warnings? (and \d+ errors? )?generated\.|Suppressed \d+ warnings|Use -header-filter)/;
let failed = 0;
const running = new Set();
process.on('SIGTERM', () => {
  for (const child of running) child.kill();
  process.exit(143);
});
const checkOne = ({ unit, key }) =>
  new Promise((done) => {
    const child = spawn(tidy, ['-p', build, '--quiet', ...extraArgs, unit.file], { cwd: root });
    running.add(child);
    let out = '';
    child.stdout.on('data', (d) => (out += d));
    child.stderr.on('data', (d) => (out += d));
    child.on('close', (code) => {
      running.delete(child);
      const shown = out
        .split('\n')
        .filter((l) => l && !noise.test(l))
        .join('\n');
      if (code === 0) {
        if (key) writeFileSync(join(cache, key), `${unit.file}\n`);
      } else {
        failed++;
        console.log(shown || `${unit.file}: clang-tidy exited ${code}`);
      }
      done();
    });
  });

const queue = [...todo];
await Promise.all(
  Array.from({ length: Math.max(1, Math.min(jobs, queue.length)) }, async () => {
    while (queue.length) await checkOne(queue.shift());
  }),
);
console.log(`clang-tidy: ${failed} of ${todo.length} checked units with findings`);
process.exit(failed ? 1 : 0);
