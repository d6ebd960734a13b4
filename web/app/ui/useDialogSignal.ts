// What a running request asks to learn whether its dialog is still there. The content of a
// dialog unmounts in the very commit that closes it, before any effect could see the open flag
// change, so closing and unmounting both abort; each opening has a signal of its own, so a
// dialog closed and opened again during a wallet prompt still drops the first request.
import { useCallback, useEffect, useRef } from 'react';

const closed = () => AbortSignal.abort();

export function useDialogSignal(open: boolean): () => AbortSignal {
  const controller = useRef<AbortController | undefined>(undefined);
  useEffect(() => {
    if (!open) return;
    const current = new AbortController();
    controller.current = current;
    return () => current.abort();
  }, [open]);
  return useCallback(() => controller.current?.signal ?? closed(), []);
}
