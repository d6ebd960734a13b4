import { canShowRfqTab } from './rfqAvailability';

test.each([
  [{ accountExists: true, mainAccount: { can_rfq: true, can_rfq_market_ids: [] }, marketId: 3, rfqEnabled: true }, true],
  [{ accountExists: true, mainAccount: { can_rfq: true, can_rfq_market_ids: ['1', '3'] }, marketId: 3, rfqEnabled: true }, true],
  [{ accountExists: true, mainAccount: { can_rfq: true, can_rfq_market_ids: [1] }, marketId: 3, rfqEnabled: true }, false],
  [{ accountExists: true, mainAccount: { can_rfq: true }, marketId: 3, rfqEnabled: false }, false],
  [{ accountExists: true, mainAccount: { can_rfq: false }, marketId: 3, rfqEnabled: true }, false],
  [{ accountExists: false, mainAccount: { can_rfq: true }, marketId: 3, rfqEnabled: true }, false],
  [{ accountExists: true, mainAccount: undefined, marketId: 3, rfqEnabled: true }, false],
])('request-for-quote tab %#', (inputs, expected) => {
  expect(canShowRfqTab(inputs)).toBe(expected);
});
