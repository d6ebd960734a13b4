import type { ReactNode } from 'react';
import { useI18nInit } from '../i18n/useI18nInit';
import { FullScreenLoader } from '../ui/FullScreenLoader';

/**
 * Holds the root components back until the texts are ready (bounded, so an unreachable text
 * service only delays the page briefly). The downtime page and monitors join it later.
 */
export function MaintenanceGate({ children }: { children: ReactNode }) {
  const texts = useI18nInit();
  if (!texts.data) return <FullScreenLoader />;
  return <>{children}</>;
}
