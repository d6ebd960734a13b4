// Times the signer's operations in WebAssembly (signer_bench.wasm, a WASI command, under
// Node) and natively (signer_bench, Google Benchmark), and prints both with their ratio.
// Usage: node wasm_bench.mjs [--wasm build/wasm/signer/signer_bench.wasm]
//                            [--native build/signer/signer_bench] [--filter Name]
import { execFileSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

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

// Per-operation unit: field and hash figures in ns, curve and signature figures in µs.
const UNITS = {
  MulF: 'ns', Gfp5Mul: 'ns', Gfp5Inverse: 'ns', Poseidon2Permute: 'ns',
  MulGenerator: 'us', MulVariable: 'us', Sign: 'us', Verify: 'us', MulAdd2: 'us',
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

function runNative() {
  if (!existsSync(nativePath)) return {};
  const args = ['--benchmark_format=json'];
  if (filter) args.push(`--benchmark_filter=${filter}`);
  const report = JSON.parse(execFileSync(nativePath, args, { encoding: 'utf8', maxBuffer: 1 << 24 }));
  const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 };
  const ns = {};
  for (const b of report.benchmarks) ns[b.name] = b.real_time * scale[b.time_unit];
  return ns;
}

const native = runNative();
const wasm = await runWasm();
const rows = Object.keys(wasm).map((name) => {
  const unit = UNITS[name] ?? 'ns';
  const div = unit === 'us' ? 1e3 : 1;
  const fmt = (v) => (v === undefined ? '-' : (v / div).toFixed(unit === 'us' ? 1 : 1));
  const ratio = native[name] ? (wasm[name] / native[name]).toFixed(2) : '-';
  return [name, unit, fmt(native[name]), fmt(wasm[name]), ratio];
});
const header = ['operation', 'unit', 'native', 'wasm', 'wasm/native'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (r) => r.map((c, i) => String(c).padStart(widths[i])).join('  ');
console.log(line(header));
for (const r of rows) console.log(line(r));
