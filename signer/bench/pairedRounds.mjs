// Side-by-side timing on a shared machine: the native and the WebAssembly build each run
// as a long-lived process answering timing requests (op_server.hpp), warmed once, then
// asked for short samples in turn, so that a load spike falls on both sides of a round
// and each round gives its own ratio. Each round also runs both sides on one CPU: on this
// machine two CPUs can differ by half in speed for minutes (the host's other guests), and
// a process stays where it started, so sides left on CPUs of their own compare the CPUs
// as much as the builds.
//
// Run as a script (`node pairedRounds.mjs module.wasm`), it starts a WASI command on this
// process's standard input and output: the WebAssembly side's process.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

/** A process that answers "Name iterations" with the time of that many chains of the op. */
export class TimingServer {
  static native(binary) {
    return new TimingServer(spawn(binary, ['--serve'], { stdio: ['pipe', 'pipe', 'inherit'] }), binary);
  }

  static wasi(module) {
    const self = fileURLToPath(import.meta.url);
    return new TimingServer(
      spawn(process.execPath, ['--no-warnings', self, module], { stdio: ['pipe', 'pipe', 'inherit'] }),
      module,
    );
  }

  constructor(child, label) {
    this.child = child;
    this.label = label;
    this.waiting = [];
    createInterface({ input: child.stdout }).on('line', (line) => this.waiting.shift()?.resolve(line));
    child.on('exit', (code, signal) => {
      for (const w of this.waiting.splice(0)) w.reject(new Error(`${label} ended (${code ?? signal})`));
    });
    child.on('error', (e) => {
      for (const w of this.waiting.splice(0)) w.reject(e);
    });
  }

  request(line) {
    return new Promise((resolve, reject) => {
      this.waiting.push({ resolve, reject });
      this.child.stdin.write(line + '\n');
    });
  }

  async names() {
    return (await this.request('list')).trim().split(/\s+/);
  }

  /** { ns: per call, totalNs: the whole sample } over `iterations` chains of the op. */
  async sample(name, iterations) {
    const answer = await this.request(`${name} ${iterations}`);
    const [ns, totalNs] = answer.split(' ').map(Number);
    if (!Number.isFinite(ns) || !Number.isFinite(totalNs)) throw new Error(`${this.label}: ${name}: ${answer}`);
    return { ns, totalNs };
  }

  get pid() {
    return this.child.pid;
  }

  close() {
    this.child.stdin.end();
  }
}

/**
 * Warms one side (at least `warmMs` of calls, which also lets the engine swap in its
 * optimised code) and returns a sample function taking about `roundMs`.
 * `sample(count)` times `count` repetitions and gives { ns: the time of one, totalNs }.
 */
export async function calibrate(sample, { roundMs, warmMs = 100 }) {
  let count = 1;
  let warm = 0;
  for (;;) {
    const total = (await sample(count)).totalNs / 1e6;
    warm += total;
    if (total >= roundMs / 4 && warm >= warmMs) {
      const n = Math.max(1, Math.round((count * roundMs) / total));
      return async () => (await sample(n)).ns;
    }
    if (total < roundMs / 4) count *= 2;
  }
}

const TASKSET = '/usr/bin/taskset';

// Fields of /proc/<pid>/stat after the command name: [0] is the state (field 3).
function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

/** The CPU a process's main thread last ran on. */
const cpuOf = (pid) => Number(statFields(pid)[36]);

/**
 * Of this process's descendants whose command line contains `text`, the one that has used
 * the most CPU time: a browser's process that runs the page.
 */
export function busiestDescendant(text) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const ppid = Number(statFields(entry)[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // gone while listed
    }
  }
  let best;
  let bestTicks = -1;
  const tree = [process.pid];
  for (let i = 0; i < tree.length; i++) {
    const pid = tree[i];
    tree.push(...(children.get(pid) ?? []));
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(text)) continue;
      const f = statFields(pid);
      const ticks = Number(f[11]) + Number(f[12]);  // utime + stime
      if (ticks > bestTicks) [best, bestTicks] = [pid, ticks];
    } catch {
      // gone while listed
    }
  }
  return best;
}

// Moves the native side to the CPU the WebAssembly side is on; false where it cannot.
function joinCpu(nativePid, wasmPid) {
  if (!nativePid || !wasmPid || !existsSync(TASKSET)) return false;
  try {
    execFileSync(TASKSET, ['-p', '-c', String(cpuOf(wasmPid)), String(nativePid)], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

const quantile = (sorted, q) => {
  const at = (sorted.length - 1) * q;
  const lo = Math.floor(at);
  return sorted[lo] + (sorted[Math.min(lo + 1, sorted.length - 1)] - sorted[lo]) * (at - lo);
};
const sorted = (xs) => [...xs].sort((a, b) => a - b);

/**
 * `rounds` rounds of one sample from each side, the side that goes first alternating.
 * Before each round the native side moves to the CPU the WebAssembly side is on (`pids`:
 * the native process, and the WebAssembly side's process or a function finding it), so
 * the two samples of a round share one CPU; the WebAssembly side is not moved, as an
 * engine's compiler and collector threads want CPUs beside its main thread.
 * The figures are the median of each side's samples and the median of the per-round
 * ratios (wasm / native), with the middle half of those ratios as their spread: a spike
 * that slows one round moves that round's ratio, not the median.
 */
export async function pairedRounds(rounds, native, wasm, pids = {}) {
  const n = [];
  const w = [];
  const ratios = [];
  let joined = 0;
  for (let r = 0; r < rounds; r++) {
    const wasmPid = typeof pids.wasm === 'function' ? pids.wasm() : pids.wasm;
    if (joinCpu(pids.native, wasmPid)) joined++;
    let a, b;
    if (r % 2 === 0) {
      a = await native();
      b = await wasm();
    } else {
      b = await wasm();
      a = await native();
    }
    n.push(a);
    w.push(b);
    ratios.push(b / a);
  }
  const rs = sorted(ratios);
  return {
    native: quantile(sorted(n), 0.5),
    wasm: quantile(sorted(w), 0.5),
    ratio: quantile(rs, 0.5),
    ratioLow: quantile(rs, 0.25),
    ratioHigh: quantile(rs, 0.75),
    sameCpu: joined === rounds,
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { WASI } = await import('node:wasi');
  const wasi = new WASI({ version: 'preview1', args: ['signer_bench'], env: {}, returnOnExit: true });
  const instance = await WebAssembly.instantiate(await WebAssembly.compile(readFileSync(process.argv[2])), wasi.getImportObject());
  process.exitCode = wasi.start(instance);
}
