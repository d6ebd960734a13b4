// The figures a benchmark hands to scripts/bench for its closing table. With
// QUORLIN_BENCH_FIGURES set (a file path), each call appends one JSON line to it;
// run alone, a benchmark only prints its own lines.
import { appendFileSync } from 'node:fs';

/** `peer` ({ name, value }) is the figure this one is compared with (ratio = value / peer.value). */
export function figure(name, value, unit, peer) {
  const file = process.env.QUORLIN_BENCH_FIGURES;
  if (!file || !Number.isFinite(value)) return;
  appendFileSync(file, JSON.stringify({ name, value, unit, ...(peer ? { peer: peer.name, peerValue: peer.value } : {}) }) + '\n');
}

/** A note row (something not measured, and why). */
export function note(name, text) {
  const file = process.env.QUORLIN_BENCH_FIGURES;
  if (file) appendFileSync(file, JSON.stringify({ name, note: text }) + '\n');
}
