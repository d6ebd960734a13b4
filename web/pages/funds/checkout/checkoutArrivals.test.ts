import { describe, expect, it } from 'vitest';
import type { AssetDetail } from '../../../trading/referenceData/types';
import { deliveredBy, depositsToAnnounce } from './checkoutArrivals';
import type { CheckoutDeposit } from './checkoutKit';

const START = 1_700_000_000_000;
const deposit = (over: Partial<CheckoutDeposit>): CheckoutDeposit => ({
  id: 'a',
  state: 'COMPLETED',
  updatedTimeMs: START,
  fromChainId: '42161',
  toChainId: '3586256',
  toTokenAddress: '0x0000000000000000000000000000000000000000',
  toAmountBaseUnit: '25000000',
  ...over,
});
const USDC = { asset_id: 3, symbol: 'USDC', l1_address: '0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48', l1_decimals: 6 } as AssetDetail;

describe('checkout arrivals', () => {
  it('announces completed deposits from the start of the checkout on, each once', () => {
    const deposits = [
      deposit({ id: 'early', updatedTimeMs: START - 1 }),
      deposit({ id: 'pending', state: 'PENDING_RECEIVAL' }),
      deposit({ id: 'done' }),
      deposit({ id: 'told', updatedTimeMs: START + 5 }),
    ];
    expect(depositsToAnnounce(deposits, { watchingSince: START, notifiedIds: ['told'] }).map((d) => d.id)).toEqual(['done']);
  });

  it.each([
    ['USDC on the rollup, read through its Ethereum twin', deposit({}), { token_symbol: 'USDC', amount: 25 }],
    [
      'USDC delivered on Ethereum',
      deposit({ toChainId: '1', toTokenAddress: USDC.l1_address.toLowerCase() }),
      { token_symbol: 'USDC', amount: 25 },
    ],
    [
      'an unknown token keeps its address and raw amount',
      deposit({ toChainId: '1', toTokenAddress: '0xabc' }),
      { token_symbol: '0xabc', amount: '25000000' },
    ],
  ])('%s', (_, d, expected) => {
    expect(deliveredBy(d, [USDC])).toEqual(expected);
  });
});
