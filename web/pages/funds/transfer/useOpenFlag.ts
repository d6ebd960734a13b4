// Whether the dialog is still open, readable from inside a running request.
import { useEffect, useRef } from 'react';

export function useOpenFlag(open: boolean): () => boolean {
  const ref = useRef(open);
  useEffect(() => {
    ref.current = open;
  }, [open]);
  return () => !ref.current;
}
