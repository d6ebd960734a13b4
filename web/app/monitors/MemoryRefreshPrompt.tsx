import { useEffect } from 'react';
import { raiseUpdateNotice } from '../desktop/raiseUpdateNotice';
import { useMemoryMonitor } from './memoryMonitor';

/** After long high memory use, offers a fresh page through the update notice. */
export function MemoryRefreshPrompt() {
  const { refreshPage } = useMemoryMonitor();
  useEffect(() => {
    if (refreshPage) raiseUpdateNotice();
  }, [refreshPage]);
  return null;
}
