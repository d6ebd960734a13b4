// @vitest-environment jsdom
// The buy/sell toggle beside the quote panel: locked while a request is open; once the exchange
// has closed the request, a click drops it (marked as closing) and then switches the side.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { BuySellToggle } from '../form/BuySellToggle';
import { RfqProvider, useRfqContext } from './RfqProvider';
import type { RfqIntent } from './rfqLogic';
import { useRfqSideLock } from './useRfqSideLock';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));

const initial = useAppStore.getState();
const intent = (status?: string): RfqIntent => ({
  rfqId: '42',
  marketId: 0,
  isShort: false,
  baseAmount: '1',
  createdAt: 1,
  status,
  requestedEstPrice: 100,
  requestedMarkPrice: 100,
  requestedMaxSlippage: 1,
  requestedSlippage: 0,
  requestedWorstPrice: 101,
});

let context: ReturnType<typeof useRfqContext>;
function Panel({ tabShown }: { tabShown: boolean }) {
  const ctx = (context = useRfqContext());
  const lock = useRfqSideLock(tabShown);
  return (
    <>
      <BuySellToggle {...lock} />
      <span data-testid="intent">{ctx.activeIntent?.rfqId ?? 'none'}</span>
    </>
  );
}

beforeEach(() => {
  queryClient.clear();
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: 5,
      accountExistence: 'Exists',
      preferences: { ...initial.preferences, orderDirection: 1 },
    } as unknown as AppState,
    true,
  );
  apiRegistry.accountApi = {
    rfqList: vi.fn(async () => ({ code: 0, rfqs: [] })),
    rfqGet: vi.fn(async () => ({ id: 42, status: 'opened', responses: [] })),
  } as never;
});
afterEach(() => useAppStore.setState(initial, true));

describe('side toggle beside a quote request', () => {
  it.each([
    ['an open request locks it', intent(), true, true, 'Long', '42'],
    ['a closed request: the click drops it, then sells', intent('closed'), true, false, 'Short', 'none'],
    ['no request: free', null, true, false, 'Short', 'none'],
    ['the quote tab not shown: free, the request untouched', intent(), false, false, 'Short', '42'],
  ])('%s', async (_name, start, tabShown, locked, sideAfter, intentAfter) => {
    expect(await clickSell(start, tabShown)).toBe(locked);
    expect(useAppStore.getState().preferences.orderDirection).toBe(sideAfter === 'Long' ? 1 : 0);
    expect(screen.getByTestId('intent').textContent).toBe(intentAfter);
  });

  it('a dropped closed request does not come back while the exchange still lists it as open', async () => {
    apiRegistry.accountApi.rfqList = vi.fn(async () => ({
      code: 0,
      rfqs: [{ id: 42, market_index: 0, direction: 1, base_amount: '10000', quote_amount: '0', status: 'opened', created_at: 1 }],
    })) as never;
    await clickSell(intent('closed'), true);
    await act(async () => queryClient.invalidateQueries());
    expect(screen.getByTestId('intent').textContent).toBe('none');
    expect(useAppStore.getState().preferences.orderDirection).toBe(0);
  });
});

async function clickSell(start: RfqIntent | null, tabShown: boolean) {
  render(
    <RfqProvider>
      <Panel tabShown={tabShown} />
    </RfqProvider>,
  );
  await act(async () => context.setActiveIntent(start));
  const sell = screen.getByTestId<HTMLButtonElement>('sell-button');
  const wasLocked = sell.disabled;
  fireEvent.click(sell);
  return wasLocked;
}
