// @vitest-environment jsdom
// The close-position form: its size, its button's checks, and the order it sends.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { setPlacementUi } from '../placement/usePlacement';
import { ACCOUNT, book, decodeOrder, installStandIn, recordingUi, resetStore, setForm } from '../placement/testFixture';
import { closeButtonState } from './closeButtonState';
import { OrderSizeSection } from './ClosePositionForm';

vi.mock('../../../tx/signer/signerModule', () => ({
  loadSignerModule: async () => {},
  waitForSigner: async () => true,
  signerUsable: () => true,
}));
let canTrade = true;
vi.mock('../../../app/session/useAccountExistence', async (original) => ({ ...(await original<object>()), useCanTrade: () => canTrade }));

const Section = () => (
  <TooltipProvider>
    <OrderSizeSection />
  </TooltipProvider>
);

let standIn: ReturnType<typeof installStandIn>;
let ui: ReturnType<typeof recordingUi>;
beforeEach(() => {
  canTrade = true;
  standIn = installStandIn();
  ui = recordingUi();
  setPlacementUi(ui.ui);
});
afterEach(() => {
  cleanup();
  standIn.signer.uninstall();
  resetStore();
});

const withPosition = (size: number, sign = 1) => ({
  displayedForm: { type: 'closePosition' as const },
  accounts: {
    [ACCOUNT]: {
      ...useAppStore.getState().accounts[ACCOUNT],
      positions: { 0: { market_id: 0, position: size, sign, avg_entry_price: 1900, allocated_margin: 0, margin_mode: 0 } },
    },
  },
});
/** The close form over a position, with the size input as given. */
function closing(over: Partial<AppState> = {}, prefs: Partial<AppState['preferences']> = {}, position = 0.37, sign = 1) {
  setForm({ sizeInputValue: '0.37', ...over }, { closePositionOrderType: 'market', ...prefs });
  useAppStore.setState(withPosition(position, sign) as never);
}
const sizeInput = () => screen.getByTestId<HTMLInputElement>('order-size-input');

describe('the size', () => {
  it('pins the size to the position, follows it, and goes back to the place form when it is gone', () => {
    closing({ sizeInputValue: '' });
    const view = render(<Section />);
    expect(useAppStore.getState().sizeInputValue).toBe('0.3700');
    act(() => useAppStore.setState(withPosition(0.2) as never));
    expect(useAppStore.getState().sizeInputValue).toBe('0.2000');
    act(() => useAppStore.setState(withPosition(0) as never));
    expect(useAppStore.getState().displayedForm.type).toBe('placeOrder');
    view.unmount();
    expect(useAppStore.getState().sizeInputValue).toBe('');
  });

  it('a partial close stays partial when the market list is refetched', () => {
    closing();
    render(<Section />);
    fireEvent.change(sizeInput(), { target: { value: '0.1' } });
    // What the minute's refetch writes: the same markets as new records.
    act(() =>
      useAppStore.setState((s) => ({
        perpsOrderBookMetas: Object.fromEntries(Object.entries(s.perpsOrderBookMetas).map(([k, m]) => [k, { ...m }])),
      })),
    );
    expect(useAppStore.getState().sizeInputValue).toBe('0.1');
  });

  it('unticking the limit box sets the mid price and the kind back to market', () => {
    closing({ limitPrice: '1500' }, { closePositionOrderType: 'limit' });
    render(<Section />);
    fireEvent.click(screen.getByTestId('close-limit'));
    const s = useAppStore.getState();
    expect([s.preferences.closePositionOrderType, s.limitPrice]).toEqual(['market', '1999.50']);
  });
});

describe('the close button', () => {
  type Case = [
    name: string,
    over: Partial<AppState>,
    prefs: Partial<AppState['preferences']>,
    want: object,
    extra?: { canTrade?: boolean; sign?: number },
  ];
  const limit = { closePositionOrderType: 'limit' } as const;
  it.each<Case>([
    ['the book is not loaded yet', { orderBook: null }, {}, { kind: 'loading' }],
    ['the account cannot trade', {}, {}, { kind: 'hidden' }, { canTrade: false }],
    ['limit with an emptied price', { limitPrice: '' }, limit, { kind: 'blocked', key: 'enter_limit_price' }],
    ['limit at 0', { limitPrice: '0' }, limit, { kind: 'blocked', key: 'enter_limit_price' }],
    ['market close of a long with no bids', { orderBook: { asks: book.asks, bids: [] } }, {}, { kind: 'blocked', key: 'no_book_prices' }],
    [
      'market close of a short with no asks',
      { orderBook: { asks: [], bids: book.bids } },
      {},
      { kind: 'blocked', key: 'no_book_prices' },
      { sign: -1 },
    ],
    ['market close of a long needs no asks', { orderBook: { asks: [], bids: book.bids } }, {}, { kind: 'close', disabled: false }],
    [
      'limit close needs no book side',
      { orderBook: { asks: [], bids: [] }, limitPrice: '2010' },
      limit,
      { kind: 'close', disabled: false },
    ],
    ['emptied size', { sizeInputValue: '' }, {}, { kind: 'close', disabled: true }],
    ['size of 0', { sizeInputValue: '0' }, {}, { kind: 'close', disabled: true }],
    ['more than the position', { sizeInputValue: '0.38' }, {}, { kind: 'close', disabled: true }],
    ['limit below the market minimum', { sizeInputValue: '0.001', limitPrice: '2010' }, limit, { kind: 'close', disabled: true }],
    ['the same with "ioc"', { sizeInputValue: '0.001', limitPrice: '2010', timeInForce: 'ioc' }, limit, { kind: 'close', disabled: false }],
    ['part of the position at market', { sizeInputValue: '0.1' }, {}, { kind: 'close', disabled: false }],
  ])('%s', (_n, over, prefs, want, extra = {}) => {
    closing(over, prefs, 0.37, extra.sign ?? 1);
    expect(closeButtonState(useAppStore.getState(), extra.canTrade ?? true)).toEqual(want);
  });

  it('shows the reason on the button and sends nothing', () => {
    closing({ orderBook: { asks: book.asks, bids: [] } });
    render(<Section />);
    const button = screen.getByTestId<HTMLButtonElement>('close-position-blocked');
    expect([button.disabled, button.textContent]).toEqual([true, 'no_book_prices']);
    fireEvent.change(sizeInput(), { target: { value: '' } });
    expect(screen.getByTestId('close-position-blocked')).toBeTruthy();
    expect(standIn.ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });
});

describe('closing', () => {
  it('a double click sends one reduce-only market sell of the form size, priced from the bids, then returns to the place form', async () => {
    closing({}, { postOnly: true, maxSlippage: 1 });
    render(<Section />);
    fireEvent.change(sizeInput(), { target: { value: '0.1' } });
    const button = screen.getByTestId('close-position-button');
    act(() => {
      button.click();
      button.click();
    });
    await waitFor(() => expect(useAppStore.getState().displayedForm.type).toBe('placeOrder'));
    expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledTimes(1);
    // Priced from the bids (a sell): 1999 is the only level within reach of the best bid.
    expect(decodeOrder(standIn.signer.calls[0].args)).toMatchObject({
      base: 1000,
      isAsk: 1,
      reduceOnly: 1,
      type: 1,
      tif: 0,
      price: 199900,
    });
  });

  it('a limit close ignores the post-only preference and sends the price the user typed', async () => {
    closing({ limitPrice: '2010.5' }, { closePositionOrderType: 'limit', postOnly: true });
    render(<Section />);
    act(() => screen.getByTestId('close-position-button').click());
    await waitFor(() => expect(standIn.ex.transactionApi.sendTx).toHaveBeenCalledTimes(1));
    expect(decodeOrder(standIn.signer.calls[0].args)).toMatchObject({
      base: 3700,
      isAsk: 1,
      reduceOnly: 1,
      type: 0,
      tif: 1,
      price: 201050,
    });
  });
});
