import { useTranslation } from 'react-i18next';
import { StatValue } from '../../../../app/ui/Stat';
import { useSlTpSlippageRow } from '../../../../core/format/orderSummaryRows';
import { formatMarketPrice, formatSize } from '../../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../../core/format/marketSymbols';
import { selectLiqPrice } from '../../../../core/selectors/accountFigures';
import { useAppStore } from '../../../../core/store/appStore';
import type { Position } from '../../../../trading/accountMath';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';

export function PositionDetails({ position }: { position: Position }) {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const mark = useAppStore((s) => Number(s.perpsMarketsStats[String(position.market_id)]?.mark_price) || 0);
  const liq = useAppStore((s) => selectLiqPrice(s, { marketId: position.market_id }));
  const slTpSlippage = useSlTpSlippageRow();
  if (!market) return null;
  const rows: [string, React.ReactNode][] = [
    ['market', getBaseSymbol(market)],
    ['size', <span className={position.sign === -1 ? 'q-fg-danger' : 'q-fg-success'}>{formatSize(position.position, market)}</span>],
    ['entry_price', formatMarketPrice(position.avg_entry_price, market)],
    ['mark_price', formatMarketPrice(mark, market)],
    ['liq_price', liq ? formatMarketPrice(liq, market) : '-'],
    ['sltp_slippage', <StatValue value={slTpSlippage.value} onClick={slTpSlippage.onClick} clickableDataTestId="position-sltp-slippage" />],
  ];
  return (
    <div className="qi-details" data-testid="position-details">
      {rows.map(([key, value]) => (
        <div className="qi-row" key={key}>
          <span className="qi-label">{t(key)}</span>
          <span>{value}</span>
        </div>
      ))}
    </div>
  );
}
