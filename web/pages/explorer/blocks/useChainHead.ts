import { useAppStore } from '../../../core/store';
import { useStreamStore } from '../../../stream/connection/streamStore';

/** The latest height once the height channel has been acknowledged; null before. */
export function useChainHead(): number | null {
  const waiting = useStreamStore((s) => Boolean(s.channels.height?.timeout));
  const height = useAppStore((s) => s.height as number | null | undefined);
  return waiting || !height ? null : height;
}
