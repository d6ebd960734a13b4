import { useMemo } from 'react';
import { useNavigate } from 'react-router';
import { pathOf } from '../../../app/routes/routePath';
import { useAppStore } from '../../../core/store';
import { selectAllowedMarketIds, selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import type { BlockAnswer } from '../shared/answers';
import type { MarketRow } from './useExplorerMarketsTable';

/** Rows of the listed markets of a block, in the service's order; a click opens that market at this block. */
export function useMarketRows(block: BlockAnswer | undefined, height: number | string | undefined): MarketRow[] {
  const navigate = useNavigate();
  const metas = useAppStore(selectOrderBookMetas);
  const allowed = useAppStore(selectAllowedMarketIds) as ReadonlySet<number>;
  return useMemo(() => {
    const states = (block?.markets ?? []).filter(
      (m) => typeof m.market_index === 'number' && allowed.has(m.market_index) && metas[m.market_index],
    );
    return states.map((m, i) => {
      const market = metas[m.market_index!];
      const to = pathOf('/explorer/blocks', height, market.symbol);
      return {
        market,
        symbol: market.symbol,
        markPrice: m.market_price,
        indexPrice: m.index_price,
        openInterest: m.open_interest ?? NaN,
        fundingRate: Number(m.last_funding_rate),
        onRowClick: to ? () => navigate(to) : undefined,
        rowClassName: i < states.length - 1 ? 'border-b border-gray-9' : undefined,
      };
    });
  }, [block, height, metas, allowed, navigate]);
}
