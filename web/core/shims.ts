// Wallet libraries expect these Node globals on the window.
import { Buffer } from 'buffer';
import process from 'process';
import { EventEmitter } from 'events';

interface ShimTarget {
  Buffer?: unknown;
  process?: unknown;
  EventEmitter?: unknown;
}

export function installShims(target: ShimTarget = globalThis) {
  target.Buffer ??= Buffer;
  target.process ??= process;
  target.EventEmitter ??= EventEmitter;
}
