import type { Market } from '../../../trading/referenceData/types';
import { activeFavorites, countdownText, fundingRateRebatePercent, getFundingCountdown, moveKey, reconcileInfoItems } from './infoItems';

const perp = (discounts: boolean) =>
  ({ market_type: 'perp', market_config: { funding_fee_discounts_enabled: discounts } }) as unknown as Market;
const spot = { market_type: 'spot' } as unknown as Market;

describe('information bar order', () => {
  test.each([
    [
      perp(true),
      ['openInterest', 'nextFunding', 'markPrice'],
      ['openInterest', 'nextFundingWithRebates', 'markPrice', 'indexPrice', 'change', 'volumeToken1'],
    ],
    [
      perp(false),
      ['nextFundingWithRebates', 'change', 'nextFunding'],
      ['nextFunding', 'change', 'markPrice', 'indexPrice', 'volumeToken1', 'openInterest'],
    ],
    [perp(false), ['gone', 'markPrice'], ['markPrice', 'indexPrice', 'change', 'volumeToken1', 'openInterest', 'nextFunding']],
    [spot, ['volumeToken1', 'markPrice'], ['volumeToken1', 'price', 'change']],
  ])('reconciles %#', (market, stored, expected) => {
    expect(reconcileInfoItems(market, stored)).toEqual(expected);
  });

  test('dropping an item on another takes its place', () => {
    expect(moveKey(['a', 'b', 'c', 'd'], 'a', 'c')).toEqual(['b', 'c', 'a', 'd']);
    expect(moveKey(['a', 'b', 'c', 'd'], 'd', 'b')).toEqual(['a', 'd', 'b', 'c']);
  });
});

test('the funding countdown runs to the next whole hour of server time', () => {
  const at = (hms: string, drift = 0) => countdownText(getFundingCountdown(drift, Date.parse(`2026-01-01T${hms}Z`)));
  expect(at('10:59:30')).toBe('00:30');
  expect(at('11:00:00')).toBe('00:00');
  expect(at('10:15:00')).toBe('45:00');
  // the local clock runs 30 s ahead of the server's
  expect(at('11:00:00', 30_000)).toBe('00:30');
});

test('funding rebate: premium share plus the staking share', () => {
  expect(fundingRateRebatePercent(true, 25_000).toFixed(2)).toBe('10.50');
  expect(fundingRateRebatePercent(false, 100_000).toFixed(2)).toBe('9.00');
  expect(fundingRateRebatePercent(false, 0).toFixed(2)).toBe('0.00');
});

test('favourites of inactive or unknown markets are not shown', () => {
  const metas = { 1: { status: 'active' }, 2: { status: 'inactive' }, 3: { status: 'active' } } as never;
  expect(activeFavorites([3, 2, 9, 1], metas)).toEqual([3, 1]);
});
