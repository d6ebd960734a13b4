// Wallet libraries expect these Node globals on the window.
import { Buffer } from 'buffer';
import process from 'process';
import { EventEmitter } from 'events';

export function installShims(target: Record<string, unknown> = globalThis as unknown as Record<string, unknown>) {
  target.Buffer ??= Buffer;
  target.process ??= process;
  target.EventEmitter ??= EventEmitter;
}
