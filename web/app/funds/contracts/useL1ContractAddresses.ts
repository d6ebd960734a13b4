// The contract addresses of the session's layer-1 information, without the chain clients: the
// deposit status the first screen follows reads them.
import { useMemo } from 'react';
import { selectL1Info } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { DEFAULT_L1_INFO } from '../../../trading/referenceData';
import { readL1ContractAddresses, type L1ContractAddresses } from './l1Addresses';

/**
 * The contract addresses of the current layer-1 information. A missing entry is logged with its
 * name and gives null, so the operations fail with "No l1 addresses" instead of the page crashing.
 * Until the exchange answers, the store holds the built-in information, whose addresses are
 * blank: that is not yet known, not missing, so it gives null without a log per caller.
 */
export function useL1ContractAddresses(): L1ContractAddresses | null {
  const info = useAppStore(selectL1Info);
  return useMemo(() => {
    if (info === DEFAULT_L1_INFO) return null;
    try {
      return readL1ContractAddresses(info);
    } catch {
      return null;
    }
  }, [info]);
}
