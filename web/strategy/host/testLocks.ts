// An in-memory lock manager shared by fake tabs: queued and ifAvailable requests, release on close.
import type { LockManagerLike } from './leadership';

export function fakeLockManager() {
  const held = new Map<string, { owner: number }>();
  const queues = new Map<string, { owner: number; grant: () => void }[]>();
  let nextOwner = 1;
  const grantNext = (name: string) => {
    const q = queues.get(name) ?? [];
    const next = q.shift();
    if (next) next.grant();
  };
  return {
    /** One tab's view; `close` releases what it holds, as closing the tab does. */
    tab(): LockManagerLike & { close(): void } {
      const owner = nextOwner++;
      return {
        request(name, options, callback) {
          const run = () => {
            held.set(name, { owner });
            return callback({ name }).finally(() => {
              if (held.get(name)?.owner === owner) {
                held.delete(name);
                grantNext(name);
              }
            });
          };
          if (!held.has(name)) return run();
          if (options.ifAvailable) return callback(null);
          return new Promise((resolve, reject) => {
            const q = queues.get(name) ?? [];
            q.push({
              owner,
              grant: () => {
                run().then(resolve, reject);
              },
            });
            queues.set(name, q);
          });
        },
        close() {
          queues.set(
            name0,
            (queues.get(name0) ?? []).filter((e) => e.owner !== owner),
          );
          if (held.get(name0)?.owner === owner) {
            held.delete(name0);
            grantNext(name0);
          }
        },
      };
    },
  };
}

const name0 = 'quorlin-strategy-engine';
