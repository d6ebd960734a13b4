// The strategy worker for the lateness benchmark: the real message loop, plus one extra message
// per slice telling how late it went out against the time planned at the start.
import { createWorkerCore } from '../strategy/worker/workerCore';
import { realClock, type HostToWorker, type ScheduledSlice, type WorkerToHost } from '../strategy/worker/types';

const scope = self as unknown as { postMessage(m: unknown): void; onmessage: ((e: MessageEvent<HostToWorker>) => void) | null };
const plans = new Map<string, { slices: ScheduledSlice[]; executed: number }>();
const core = createWorkerCore((m: WorkerToHost) => {
  if (m.kind === 'event' && m.event.type === 'execution')
    plans.set(m.id, { slices: m.event.snapshot.slices, executed: m.event.snapshot.executedCount });
  if (m.kind === 'rpc') {
    const plan = plans.get(m.id);
    const slice = plan?.slices[plan.executed];
    if (slice) scope.postMessage({ kind: 'lateness', ms: Date.now() - slice.scheduledAt });
  }
  scope.postMessage(m);
}, realClock);
scope.onmessage = (e) => core.handle(e.data);
