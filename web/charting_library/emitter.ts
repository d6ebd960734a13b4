// The kit's subscription objects.
import type { Subscription } from './types';

export class Emitter<T> implements Subscription<T> {
  private cbs = new Set<(v: T) => void>();
  subscribe(_obj: object | null, cb: (v: T) => void) {
    this.cbs.add(cb);
  }
  unsubscribe(_obj: object | null, cb: (v: T) => void) {
    this.cbs.delete(cb);
  }
  emit(v: T) {
    for (const cb of [...this.cbs]) cb(v);
  }
}
