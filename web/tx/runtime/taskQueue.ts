// The module's background tasks: run after the call that queued them has returned, one
// at a time, each to its end, one per turn of the event loop so the page stays responsive.

type Task = () => void;

function makeScheduler(run: () => void): () => void {
  const g = globalThis as { setImmediate?: (fn: () => void) => unknown };
  if (typeof g.setImmediate === 'function') {
    const setImmediate = g.setImmediate;
    return () => void setImmediate(run);
  }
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
  private readonly schedule = makeScheduler(() => this.runOne());

  push(task: Task): void {
    this.tasks.push(task);
    if (!this.scheduled) {
      this.scheduled = true;
      this.schedule();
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
