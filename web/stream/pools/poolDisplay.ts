// Names and visibility rules of pools in lists.
import type { TFunction } from 'i18next';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { MIN_POOL_TVL } from '../../core/constants/limits';
import { isPublicPoolMaintenance } from '../../core/constants/maintenance';

export function getPoolDisplayName(name: string | null | undefined, type: number | null | undefined, t: (key: string) => string) {
  if (name) return name;
  return type === AccountType.QuorlinPublic ? t('qlp') : t('unnamed_pool');
}

/** The yield is hidden for small pools and while public pools are under maintenance. */
export const isPoolAprHidden = (totalAssetValue: number, t: TFunction) => totalAssetValue < MIN_POOL_TVL || isPublicPoolMaintenance(t);
