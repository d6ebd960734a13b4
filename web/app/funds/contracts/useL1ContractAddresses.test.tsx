// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { useAppStore } from '../../../core/store';
import { DEFAULT_L1_INFO } from '../../../trading/referenceData';
import { useL1ContractAddresses } from './useL1ContractAddresses';

const ZK = '0x0000000000000000000000000000000000000304';
const USDC = '0x0000000000000000000000000000000000000305';
const answered = (zk: string) => ({
  ...DEFAULT_L1_INFO,
  contract_addresses: [
    { name: 'ZkQuorlinContract', address: zk },
    { name: 'USDCContract', address: USDC },
  ],
});

describe('useL1ContractAddresses', () => {
  afterEach(() => {
    vi.restoreAllMocks();
    act(() => useAppStore.setState({ l1Info: DEFAULT_L1_INFO }));
  });

  it('waits quietly for the exchange, then reads its addresses; a missing one is logged by name', () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    act(() => useAppStore.setState({ l1Info: DEFAULT_L1_INFO }));
    const { result } = renderHook(() => useL1ContractAddresses());
    expect(result.current).toBeNull();
    expect(logged).not.toHaveBeenCalled();

    act(() => useAppStore.setState({ l1Info: answered(ZK) }));
    expect(result.current).toMatchObject({ zk: ZK, usdc: USDC });

    act(() => useAppStore.setState({ l1Info: answered('') }));
    expect(result.current).toBeNull();
    expect(logged).toHaveBeenCalledWith('No Address For ZkQuorlinContract');
  });
});
