import { visibleSections, type ViewContext } from './rows';

const layout = (c: ViewContext) => Object.fromEntries(visibleSections(c).map((s) => [s.key, s.rows.map((r) => r.id)]));

describe('settings rows by context', () => {
  test('without an account: order book, sounds, deposit, desktop layout rows but the order view, language and date', () => {
    expect(layout({ accountExists: false, isPhone: false, onTradePage: true })).toEqual({
      orderbook: ['obSetSize', 'orderbookFlashAnimation', 'orderBookAskBidRatio'],
      sounds: ['orderFilledSound', 'backgroundFillNotification', 'funMode'],
      deposit: ['depositMethod'],
      layout: ['customizableEditMode', 'resetLayout', 'notificationPlacement', 'showFooter'],
      region: ['language', 'dateFormatting'],
    });
  });

  test('on a phone the layout section is absent', () => {
    expect(Object.keys(layout({ accountExists: true, isPhone: true, onTradePage: true }))).toEqual([
      'trading',
      'orderbook',
      'display',
      'sounds',
      'deposit',
      'region',
    ]);
  });

  test('on a desktop page off the trade page, layout holds order view, placement and footer', () => {
    expect(layout({ accountExists: true, isPhone: false, onTradePage: false }).layout).toEqual([
      'actionFormDisplayMode',
      'notificationPlacement',
      'showFooter',
    ]);
  });
});
