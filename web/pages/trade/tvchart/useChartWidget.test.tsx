// @vitest-environment jsdom
import { render } from '@testing-library/react';
import type { WidgetOptions } from '../../../charting_library/types';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useChartWidget } from './useChartWidget';

const built: WidgetOptions[] = [];
vi.mock('./kitLoader', () => ({ createKitWidget: (o: () => WidgetOptions) => (built.push(o()), new Promise(() => {})) }));

const initial = useAppStore.getState();
const noop = () => {};
function Probe() {
  useChartWidget(noop, noop);
  return null;
}
const spot = Object.values(selectOrderBookMetas(initial)).find((m) => m.market_type === 'spot' && m.market_id >= 0)!;

beforeEach(() => {
  built.length = 0;
  localStorage.clear();
});
afterEach(() => useAppStore.setState(initial, true));

test.each([
  ['the first chart stored for a multi-chart layout', { lastSymbolForFirstChart: 'BTC' }, spot.market_id, 'BTC'],
  ['the current market', {}, spot.market_id, spot.symbol],
  ['the last stored symbol, with its slash back', { lastSymbol: 'ETH_USDC' }, -1, 'ETH/USDC'],
  ['the default market when nothing else is known', {}, -1, 'QRN'],
])('the chart opens on %s', (_, stored: Record<string, string>, marketId, symbol) => {
  for (const [k, v] of Object.entries(stored)) localStorage.setItem(k, v);
  useAppStore.setState({ currentMarketId: marketId });
  render(<Probe />);
  expect(built.map((o) => o.symbol)).toEqual([symbol]);
});
