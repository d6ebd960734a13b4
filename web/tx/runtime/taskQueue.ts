// The module's background tasks: run after the call that queued them has returned, one
// at a time, each to its end. A task runs in a microtask right after the page's code, so
// a single signature waits for no event-loop turn; once tasks have kept the page for a
// slice of time without a break, the next waits for a turn so the page stays responsive.

import { memberOf } from '../../core/memberOf';

type Task = () => void;

/** How long tasks may run back to back before the page gets a turn. */
const SLICE_MS = 4;

function makeTurnScheduler(run: () => void): () => void {
  const setImmediate: unknown = memberOf(globalThis, 'setImmediate');
  if (typeof setImmediate === 'function') return () => void Reflect.apply(setImmediate, globalThis, [run]);
  if (typeof MessageChannel === 'function') {
    const channel = new MessageChannel();
    channel.port1.onmessage = run;
    return () => channel.port2.postMessage(null);
  }
  return () => void setTimeout(run, 0);
}

export class TaskQueue {
  private readonly tasks: Task[] = [];
  private head = 0;
  private scheduled = false;
  /** When the current run of tasks without a turn began; none after a turn. */
  private sliceStart: number | undefined;
  private turnRequested = false;
  private waitingForTurn = false;
  private readonly requestTurn = makeTurnScheduler(() => this.turn());
  private readonly runNext = () => this.runOne();

  push(task: Task): void {
    this.tasks.push(task);
    if (!this.scheduled) this.schedule();
  }

  private schedule(): void {
    this.scheduled = true;
    const now = performance.now();
    if (this.sliceStart === undefined) {
      this.sliceStart = now;
      this.askForTurn();
    }
    if (now - this.sliceStart < SLICE_MS) {
      queueMicrotask(this.runNext);
    } else {
      this.waitingForTurn = true;
      this.askForTurn();
    }
  }

  private askForTurn(): void {
    if (this.turnRequested) return;
    this.turnRequested = true;
    this.requestTurn();
  }

  // The page has had a turn: a new slice begins.
  private turn(): void {
    this.turnRequested = false;
    this.sliceStart = undefined;
    if (this.waitingForTurn) {
      this.waitingForTurn = false;
      this.runOne();
    }
  }

  private runOne(): void {
    const task = this.tasks[this.head++];
    if (this.head === this.tasks.length) {
      this.tasks.length = 0;
      this.head = 0;
    }
    try {
      task?.();
    } finally {
      if (this.head < this.tasks.length) this.schedule();
      else this.scheduled = false;
    }
  }
}
