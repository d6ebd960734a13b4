// Times the signer's operations in WebAssembly (signer_bench.wasm, a WASI command, under
// Node) and natively (signer_bench, Google Benchmark), and prints both with their ratio.
// The two runs alternate for --rounds rounds (the machine's load shifts between them) and
// each figure is the median of its rounds.
// Usage: node wasm_bench.mjs [--wasm build/wasm/signer/signer_bench.wasm]
//                            [--native build/signer/signer_bench] [--filter Name] [--rounds 5]
import { execFileSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { figure } from '../../scripts/bench-figures.mjs';

// node:wasi announces itself as experimental on every load; the notice is noise here.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}
const wasmPath = option('--wasm', 'build/wasm/signer/signer_bench.wasm');
const nativePath = option('--native', 'build/signer/signer_bench');
const filter = option('--filter', '');
const rounds = Number(option('--rounds', '5'));

// Per-operation unit: field and hash figures in ns, curve and signature figures in µs.
const UNITS = {
  MulF: 'ns', Gfp5Mul: 'ns', Gfp5Square: 'ns', Gfp5Inverse: 'ns', Poseidon2Permute: 'ns',
  SampleScalar: 'ns', Challenge: 'ns', ScalarMul: 'ns', Lookup: 'ns', AddAffine: 'ns', MDouble5: 'ns',
  MulGenerator: 'us', MulVariable: 'us', Sign: 'us', Verify: 'us', MulAdd2VarTime: 'us', ModuleSignCreateOrder: 'us',
};

async function runWasm() {
  const dir = mkdtempSync(join(tmpdir(), 'signer-bench-'));
  const outPath = join(dir, 'out.txt');
  const fd = openSync(outPath, 'w');
  try {
    const wasi = new WASI({ version: 'preview1', args: ['signer_bench', ...(filter ? [filter] : [])], env: {},
                            stdout: fd, returnOnExit: true });
    const module = await WebAssembly.compile(readFileSync(wasmPath));
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    if (wasi.start(instance) !== 0) throw new Error('signer_bench.wasm failed');
  } finally {
    closeSync(fd);
  }
  const ns = {};
  for (const line of readFileSync(outPath, 'utf8').split('\n')) {
    const [name, value] = line.trim().split(/\s+/);
    if (name && value) ns[name] = Number(value);
  }
  rmSync(dir, { recursive: true, force: true });
  return ns;
}

// ns per call; chained benchmarks report it as the per_op counter (seconds).
function runNative() {
  if (!existsSync(nativePath)) return {};
  const args = ['--benchmark_format=json', '--benchmark_min_time=0.2'];
  args.push(`--benchmark_filter=${filter || Object.keys(UNITS).map((n) => `^${n}$`).join('|')}`);
  const report = JSON.parse(execFileSync(nativePath, args, { encoding: 'utf8', maxBuffer: 1 << 24 }));
  const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 };
  const ns = {};
  for (const b of report.benchmarks) ns[b.name] = b.per_op !== undefined ? b.per_op * 1e9 : b.real_time * scale[b.time_unit];
  return ns;
}

const samples = { native: {}, wasm: {} };
const keep = (side, figures) => {
  for (const [name, v] of Object.entries(figures)) (samples[side][name] ??= []).push(v);
};
for (let r = 0; r < rounds; r++) {
  keep('native', runNative());
  keep('wasm', await runWasm());
}
const median = (xs) => (xs ? [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] : undefined);
const native = Object.fromEntries(Object.entries(samples.native).map(([k, v]) => [k, median(v)]));
const wasm = Object.fromEntries(Object.entries(samples.wasm).map(([k, v]) => [k, median(v)]));

const rows = Object.keys(wasm).map((name) => {
  const unit = UNITS[name] ?? 'ns';
  const div = unit === 'us' ? 1e3 : 1;
  const fmt = (v) => (v === undefined ? '-' : (v / div).toFixed(1));
  const ratio = native[name] ? (wasm[name] / native[name]).toFixed(2) : '-';
  figure(`signer wasm ${name}`, wasm[name] / div, unit, native[name] && { name: `native ${name}`, value: native[name] / div });
  return [name, unit, fmt(native[name]), fmt(wasm[name]), ratio];
});
const header = ['operation', 'unit', 'native', 'wasm', 'wasm/native'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (r) => r.map((c, i) => String(c).padStart(widths[i])).join('  ');
console.log(`median of ${rounds} alternating rounds`);
console.log(line(header));
for (const r of rows) console.log(line(r));
