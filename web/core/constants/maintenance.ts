import type { TFunction } from 'i18next';

/** Operator switches are English texts of the settings namespace; blank means off, whatever the interface language. */
export function isMaintenanceScheduled(t: TFunction, key = 'maintenance_scheduled_body'): boolean {
  const text = t(key, { ns: 'settings', lng: 'en', defaultValue: '' });
  return typeof text === 'string' && text.trim() !== '';
}

export function isPublicPoolMaintenance(t: TFunction): boolean {
  return isMaintenanceScheduled(t, 'public_pool_maintenance_body');
}
