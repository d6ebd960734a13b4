// Where the contracts are: the exchange's layer-1 information names them.
import type { L1Info, L1Provider } from '../../../trading/referenceData/types';

export interface L1ContractAddresses {
  zk: `0x${string}`;
  usdc: `0x${string}`;
  network?: L1Provider;
}

const ADDRESS = /^0x[0-9a-fA-F]{40}$/;

/** The two contract entries of the layer-1 information; a missing one throws with its name. */
export function readL1ContractAddresses(info: L1Info): L1ContractAddresses {
  const find = (name: string) => {
    const address = info.contract_addresses?.find((c) => c.name === name)?.address ?? '';
    if (!ADDRESS.test(address)) {
      const message = `No Address For ${name}`;
      console.error(message);
      throw new Error(message);
    }
    return address as `0x${string}`;
  };
  return { zk: find('ZkQuorlinContract'), usdc: find('USDCContract'), network: info.l1_providers?.[0] };
}

/** The layer-1 chain id: the first provider's, 1 without one. */
export const l1ChainIdOf = (addresses: L1ContractAddresses | null): number => addresses?.network?.chainId ?? 1;
