import { describe, expect, it } from 'vitest';
import { CHECKOUT_CHAIN_ID, USDC_TOKEN_ADDRESS, ZERO_ADDRESS } from '../../../core/constants/chains';
import { checkoutConfigFor, checkoutMinimumUsdFor, checkoutTitleFor } from './checkoutConfig';

const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';

describe('checkout route', () => {
  it('a wallet with an account pays its account index on the rollup', () => {
    const route = checkoutConfigFor(100, WALLET);
    expect(route).toMatchObject({
      targetChain: CHECKOUT_CHAIN_ID,
      targetAsset: ZERO_ADDRESS,
      customRecipient: '100',
      dynamicRoutingId: 'QUORLIN_USDC_PERPS',
    });
    expect(route.candidates.slice(0, 2).map((c) => c.routingId)).toEqual(['QUORLIN_USDC_PERPS', 'QUORLIN_ETH_SPOT']);
  });

  it('a wallet without account gets USDC on Ethereum at its own address', () => {
    const route = checkoutConfigFor(0, WALLET);
    expect(route).toMatchObject({
      targetChain: '1',
      targetAsset: USDC_TOKEN_ADDRESS,
      customRecipient: WALLET,
      dynamicRoutingId: 'QUORLIN_USDC_PERPS_NEW_USER',
    });
    expect(route.candidates.map((c) => c.routingId)).toEqual([
      'QUORLIN_USDC_PERPS_NEW_USER',
      'QUORLIN_ETH_SPOT_NEW_USER',
      'QUORLIN_AAVE_SPOT_NEW_USER',
      'QUORLIN_LDO_SPOT_NEW_USER',
      'QUORLIN_LINK_SPOT_NEW_USER',
      'QUORLIN_SKY_SPOT_NEW_USER',
      'QUORLIN_UNI_SPOT_NEW_USER',
    ]);
  });

  it.each([
    [ZERO_ADDRESS, 'Deposit USDC Perps', 2],
    [USDC_TOKEN_ADDRESS.toLowerCase(), 'Deposit USDC Perps', 2],
    ['0x0000000000000000000000000000000000000001', 'Deposit ETH Spot', 5],
    ['0xc02aaa39b223fe8d0a0e5c4f27ead9083c756cc2', 'Deposit ETH Spot', 5],
    ['0x514910771AF9Ca656af840dff83E8264EcF986CA', 'Deposit LINK Spot', 2],
    ['0x00000000000000000000000000000000000000ff', 'Deposit', 2],
  ])('token %s: title "%s", at least %i dollars', (token, title, minimum) => {
    expect(checkoutTitleFor(token)).toBe(title);
    expect(checkoutMinimumUsdFor(token)).toBe(minimum);
  });
});
