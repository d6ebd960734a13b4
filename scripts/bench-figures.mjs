// The figures a benchmark hands to scripts/bench for its closing table. With
// QUORLIN_BENCH_FIGURES set (a file path), each call appends one JSON line to it;
// run alone, a benchmark only prints its own lines.
import { appendFileSync } from 'node:fs';

/**
 * `peer` ({ name, value, ratio? }) is the figure this one is compared with; the ratio is
 * value / peer.value unless the benchmark measured it itself (the median of ratios taken
 * round by round, which is not the ratio of the two medians).
 */
export function figure(name, value, unit, peer) {
  const file = process.env.QUORLIN_BENCH_FIGURES;
  if (!file || !Number.isFinite(value)) return;
  const compared = peer ? { peer: peer.name, peerValue: peer.value, ...(Number.isFinite(peer.ratio) ? { ratio: peer.ratio } : {}) } : {};
  appendFileSync(file, JSON.stringify({ name, value, unit, ...compared }) + '\n');
}

/** A note row (something not measured, and why). */
export function note(name, text) {
  const file = process.env.QUORLIN_BENCH_FIGURES;
  if (file) appendFileSync(file, JSON.stringify({ name, note: text }) + '\n');
}
