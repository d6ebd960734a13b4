// Times the signer's operations in WebAssembly (signer_bench.wasm, a WASI command, under
// Node) and natively (signer_bench --serve, the same loop built natively), and prints both
// with their ratio. Both stay running; per operation each side is warmed, then the two
// take short samples in turn for --rounds rounds (pairedRounds.mjs): the figures are the
// medians of each side's samples and of the per-round ratios.
// Usage: node wasm_bench.mjs [--wasm build/wasm/signer/signer_bench.wasm]
//                            [--native build/signer/signer_bench] [--filter Name]
//                            [--rounds 15] [--round-ms 20]
import { existsSync } from 'node:fs';
import { figure } from '../../scripts/bench-figures.mjs';
import { TimingServer, calibrate, pairedRounds } from './pairedRounds.mjs';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}
const wasmPath = option('--wasm', 'build/wasm/signer/signer_bench.wasm');
const nativePath = option('--native', 'build/signer/signer_bench');
const filter = option('--filter', '');
const rounds = Number(option('--rounds', '15'));
const roundMs = Number(option('--round-ms', '20'));

// Per-operation unit: field and hash figures in ns, curve and signature figures in µs.
const UNITS = {
  MulF: 'ns', Gfp5Mul: 'ns', Gfp5Square: 'ns', Gfp5Inverse: 'ns', Poseidon2Permute: 'ns',
  SampleScalar: 'ns', Challenge: 'ns', ScalarMul: 'ns', Lookup: 'ns', AddAffine: 'ns', MDouble5: 'ns',
  MulGenerator: 'us', MulVariable: 'us', Sign: 'us', Verify: 'us', MulAdd2VarTime: 'us', ModuleSignCreateOrder: 'us',
};

const wasm = TimingServer.wasi(wasmPath);
const native = existsSync(nativePath) ? TimingServer.native(nativePath) : undefined;
const rows = [];
try {
  for (const name of (await wasm.names()).filter((n) => n.includes(filter))) {
    const unit = UNITS[name] ?? 'ns';
    const div = unit === 'us' ? 1e3 : 1;
    const wasmSample = await calibrate((n) => wasm.sample(name, n), { roundMs });
    let r;
    if (native) {
      const nativeSample = await calibrate((n) => native.sample(name, n), { roundMs });
      r = await pairedRounds(rounds, nativeSample, wasmSample, { native: native.pid, wasm: wasm.pid });
    } else {
      const samples = [];
      for (let i = 0; i < rounds; i++) samples.push(await wasmSample());
      r = { wasm: samples.sort((a, b) => a - b)[Math.floor(rounds / 2)] };
    }
    const fmt = (v) => (v === undefined ? '-' : (v / div).toFixed(1));
    figure(`signer wasm ${name}`, r.wasm / div, unit,
      r.native && { name: `native ${name}`, value: r.native / div, ratio: r.ratio });
    rows.push([name, unit, fmt(r.native), fmt(r.wasm), r.ratio ? r.ratio.toFixed(2) : '-',
      r.ratio ? `${r.ratioLow.toFixed(2)}-${r.ratioHigh.toFixed(2)}${r.sameCpu ? '' : ' (CPUs apart)'}` : '-']);
  }
} finally {
  wasm.close();
  native?.close();
}
const header = ['operation', 'unit', 'native', 'wasm', 'wasm/native', 'middle half'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (r) => r.map((c, i) => String(c).padStart(widths[i])).join('  ');
console.log(`${rounds} rounds of ${roundMs} ms samples taken in turn on one CPU; medians, and the middle half of the per-round ratios`);
console.log(line(header));
for (const r of rows) console.log(line(r));
