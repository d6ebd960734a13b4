import { lazy, useEffect, useState, type ReactNode } from 'react';
import type { i18n as I18n } from 'i18next';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { detectEnvironment } from '../../core/environment';
import { isMaintenanceScheduled } from '../../core/constants/maintenance';
import { useSyncAssetMetas, useSyncL1Info, useSyncOrderBookMetas, useSyncSystemConfig, useSyncTokens } from '../../stream';
import { texts as textsInstance } from '../i18n/i18n';
import { useI18nInit } from '../i18n/useI18nInit';
import { IGNORE_MAINTENANCE_KEY, useUrlFlags } from '../monitors/useUrlFlags';
import { FullScreenLoader } from '../ui/FullScreenLoader';

// Shown only during a maintenance; it brings the markdown renderer with it.
const DowntimePage = lazy(() => import('../monitors/DowntimePage').then((m) => ({ default: m.DowntimePage })));

/** The switch the gate reads: production's on mainnet hosts, the test switch elsewhere. */
const maintenanceKey = () => (detectEnvironment() === 'mainnet' ? 'maintenance_scheduled_body' : 'test_maintenance');

const bypassed = () => {
  try {
    return localStorage.getItem(IGNORE_MAINTENANCE_KEY) === 'true';
  } catch {
    return false;
  }
};

/** Reloaded texts arrive as store additions; the switch is read afresh on each. */
function useRerenderOnTextsAdded(i18n: I18n) {
  const [, setTick] = useState(0);
  useEffect(() => {
    const bump = () => setTick((n) => n + 1);
    i18n.store?.on('added', bump);
    return () => i18n.store?.off('added', bump);
  }, [i18n]);
}

/** Loader while the texts load, the downtime page during a maintenance, else the client. */
export function MaintenanceGate({ children }: { children: ReactNode }) {
  const texts = useI18nInit();
  useSyncTokens();
  useSyncOrderBookMetas();
  useSyncAssetMetas();
  useSyncSystemConfig();
  useSyncL1Info();
  useUrlFlags();
  // The gate renders before the texts start loading: name the instance so the hook neither
  // looks for a registered one nor suspends.
  const { t, i18n } = useTranslation('settings', { i18n: textsInstance, useSuspense: false });
  useRerenderOnTextsAdded(i18n);
  const { pathname } = useLocation();
  const key = maintenanceKey();

  if (texts.data && isMaintenanceScheduled(t, key) && !bypassed()) {
    return pathname.includes('/ethereum-gateway') ? <>{children}</> : <DowntimePage textKey={key} />;
  }
  if (!texts.data || texts.isPending) return <FullScreenLoader />;
  return <>{children}</>;
}
