// The strategy worker: one per leader tab, running every strategy of that tab on its own thread.
import { createWorkerCore } from './worker/workerCore';
import { realClock, type HostToWorker, type WorkerToHost } from './worker/types';

// The page's lib types self as a window; in the worker it is the worker scope.
const scope = self as unknown as { postMessage(m: WorkerToHost): void; onmessage: ((e: MessageEvent<HostToWorker>) => void) | null };
const core = createWorkerCore((m) => scope.postMessage(m), realClock);
scope.onmessage = (e) => {
  try {
    core.handle(e.data);
  } catch (error) {
    // An unknown kind is refused before anything starts; the host hears it as an abort.
    if (e.data.kind === 'start') {
      const reason = error instanceof Error ? error.message : String(error);
      scope.postMessage({ kind: 'event', id: e.data.id, event: { type: 'status', status: 'aborted', reason } });
    }
  }
};
