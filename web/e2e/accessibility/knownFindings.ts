// Findings known today on the pages another change is mending, by route. Nothing may be added:
// a finding not listed fails, and so does an entry that no longer occurs, so the table only
// shrinks. The trade page, its dialogs and the frame have none and never get any.
import type { Where } from './routeVisits';

/** [rule, selector, the visits it occurs in when not all four]. */
export type KnownFinding = [rule: string, selector: string, where?: Where[]];

export const KNOWN: Record<string, KnownFinding[]> = {
  '/portfolio': [['heading-order', 'h3:nth-child(1)']],
  '/sub-accounts': [
    ['empty-table-header', 'th:nth-child(8)', ['desktop signed-in']],
    ['small-target', 'div.qa-card-line > span > button.qa-link 21x17', ['phone signed-in']],
  ],
  '/public-pools/:public_pool_index': [
    ['small-target', '[data-testid="pool-address-copy"] 85x17', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="pool-leader-copy"] 14x14', ['phone signed-out', 'phone signed-in']],
  ],
  '/staking': [
    ['color-contrast', '.q-pool-badge'],
    ['small-target', '[data-testid="staking-address-copy"] 124x18', ['phone signed-out', 'phone signed-in']],
  ],
  '/stats': [['heading-order', 'section[data-testid="cost-comparison"] > .qi-panel-head > h3']],
  '/changelog': [['scrollable-region-focusable', '.q-rlist-body']],
  '/competitions/:id': [
    ['link-in-text-block', 'a[target="_blank"]'],
    ['small-target', 'main.q-page-column > nav.qi-toolbar > a 76x17', ['phone signed-out', 'phone signed-in']],
  ],
  explorer: [
    [
      'aria-prohibited-attr',
      'td[data-testid="row-0-cell-status"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
    [
      'aria-prohibited-attr',
      'td[data-testid="row-0-cell-batchStatus"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
    [
      'aria-prohibited-attr',
      'td[data-testid="row-1-cell-batchStatus"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
    [
      'aria-prohibited-attr',
      'td[data-testid="row-2-cell-batchStatus"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
  ],
  '/explorer/batches/:batch_number': [
    ['aria-prohibited-attr', 'span[aria-label="Batch Status"]', ['desktop signed-out', 'desktop signed-in']],
    ['small-target', 'main.q-page-column > nav > button 47x16', ['phone signed-out', 'phone signed-in']],
  ],
  '/explorer/blocks/:block_number': [
    ['small-target', 'nav > span > button 47x16', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'nav > span > button 49x16', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'div > div > a 342x16', ['phone signed-out', 'phone signed-in']],
  ],
  '/explorer/blocks/:block_number/:symbol': [
    ['small-target', 'nav > span > button 47x16', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'nav > span > button 100x16', ['phone signed-out']],
    ['small-target', 'nav > span > button 102x16', ['phone signed-in']],
  ],
  'explorer/accounts/:account_key': [
    [
      'aria-prohibited-attr',
      'td[data-testid="row-0-cell-status"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
    [
      'aria-prohibited-attr',
      'td[data-testid="row-1-cell-status"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
    [
      'aria-prohibited-attr',
      'td[data-testid="row-2-cell-status"] > .q-tooltip-trigger[data-state="closed"] > .inline-flex[data-testid="status-progress"][aria-label="Executed"]',
      ['desktop signed-out', 'desktop signed-in'],
    ],
    ['small-target', 'main.q-page-column > nav > button 47x16', ['phone signed-out', 'phone signed-in']],
  ],
  '/explorer/logs/:log_hash': [
    ['aria-prohibited-attr', '.inline-flex'],
    ['small-target', 'nav > span > button 47x16', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'nav > span > button 49x16', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'nav > span > button 100x16', ['phone signed-out']],
    ['small-target', '[data-testid="status-summary"] > div > a 342x16', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'nav > span > button 102x16', ['phone signed-in']],
  ],
  '/markets': [
    ['small-target', 'div.qi-toolbar > div.q-tabs > button 18x29', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button.q-vt-sort 40x17', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button.q-vt-sort 90x17', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button.q-vt-sort 42x17', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button.q-vt-sort 24x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-0-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-1-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-2-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-3-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-4-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-5-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-6-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-7-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-8-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
    ['small-target', '[data-testid="row-9-cell-symbol"] > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
  ],
  '/funding-market-risk-parameters': [
    ['small-target', 'div.qi-toolbar > div.q-tabs > button 18x29', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button 65x18', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button 68x18', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button 128x18', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'tr > th > button 125x18', ['phone signed-out', 'phone signed-in']],
    ['small-target', 'td > span.qi-toolbar > button.qi-star 19x20', ['phone signed-out', 'phone signed-in']],
  ],
  '/quant': [
    ['color-contrast', 'tr[data-testid="funding-row-LINK"] > td[data-col="quorlin"]', ['desktop signed-out']],
    [
      'color-contrast',
      '.qa-card[role="button"]:nth-child(6) > .qa-card-line:nth-child(2) > span:nth-child(2) > span',
      ['phone signed-out'],
    ],
    ['small-target', 'div.qi-toolbar > div.q-tabs > button 18x29', ['phone signed-out', 'phone signed-in']],
    ['color-contrast', 'tr[data-testid="funding-row-kPEPE"] > td[data-col="quorlin"]', ['desktop signed-in']],
    ['color-contrast', 'tr[data-testid="funding-row-QRN"] > td[data-col="quorlin"]', ['desktop signed-in']],
    ['color-contrast', '.qa-card[role="button"]:nth-child(5) > .qa-card-line:nth-child(2) > span:nth-child(2) > span', ['phone signed-in']],
    ['color-contrast', '.qa-card[role="button"]:nth-child(7) > .qa-card-line:nth-child(2) > span:nth-child(2) > span', ['phone signed-in']],
  ],
  '/referrals': [['page-has-heading-one', 'html']],
  '/apikeys': [
    ['page-has-heading-one', 'html'],
    ['empty-table-header', 'th:nth-child(4)', ['desktop signed-in']],
    ['small-target', 'div.qa-card-line > span > button.qa-link 83x17', ['phone signed-in']],
    ['small-target', 'div.qa-card-line > span > button.qa-link 76x17', ['phone signed-in']],
  ],
  '/read-only-tokens': [
    ['small-target', 'main.q-page-column > nav.qa-breadcrumbs > button.qa-link 49x17', ['phone signed-out', 'phone signed-in']],
    ['empty-table-header', 'th:nth-child(5)', ['desktop signed-in']],
  ],
  '/ethereum-gateway': [
    ['small-target', '[data-testid="gateway-contract-link"] 366x17', ['phone signed-out', 'phone signed-in']],
    [
      'small-target',
      '[data-testid="gateway-INSURANCE_FUND_OPERATOR_ACCOUNT_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_ACCOUNT_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_API_KEY_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_BATCH_DEPOSIT_LENGTH"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MIN_ASSET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-NATIVE_ASSET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-USDC_ASSET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_ASSET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_TICK_SIZE"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_DEPOSIT_CAP_TICKS"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_PERPS_MARKET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MIN_SPOT_MARKET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_SPOT_MARKET_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_MASTER_ACCOUNT_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_ORDER_BASE_AMOUNT"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_ORDER_PRICE"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_POOL_SHARES_TO_MINT_OR_BURN"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MAX_ORDER_QUOTE_AMOUNT"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MIN_ORDER_BASE_AMOUNT"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MIN_ORDER_PRICE"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-MIN_POOL_SHARES_TO_MINT_OR_BURN"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-NIL_ACCOUNT_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-PRIORITY_EXPIRATION"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-TREASURY_ACCOUNT_INDEX"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-addressToAccountIndex"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-committedBatchesCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-committedPriorityRequestCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-desertMode"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-executedBatchesCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-executedOnChainBatchesCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-executedPriorityRequestCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-getPendingBalance"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-insuranceFundOperator"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-lastVerifiedEndBlockNumber"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-lastVerifiedStateRoot"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-lastVerifiedValidiumRoot"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-openPriorityRequestCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-pendingOnChainBatchesCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-stateRoot"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-stateRootUpdates"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-storedBatchHashes"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-lastAccountIndex"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-treasury"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-validiumRoot"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-verifiedBatchesCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
    [
      'small-target',
      '[data-testid="gateway-verifiedPriorityRequestCount"] > div.qg-card-header > button.q-textbtn 16x24',
      ['phone signed-out', 'phone signed-in'],
    ],
  ],
  '/announcements': [['raw-text-key', 'div.q-rlist > div.q-rlist-header > h1 "Announcements"']],
};
