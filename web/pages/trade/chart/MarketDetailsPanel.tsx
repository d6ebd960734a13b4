import { useTranslation } from 'react-i18next';
import { HostedMarkdown } from '../../../app/ui/HostedMarkdown';
import { formatCurrency, formatLeverage, formatPercent } from '../../../core/format/numberFormat';
import { useMarketCaps } from '../../../stream/queries/referenceQueries';
import { selectOpenInterestLimit } from '../../../core/selectors/statsSelectors';
import { getBaseSymbol, getQuoteSymbol } from '../../../core/format/marketSymbols';
import { useAppStore } from '../../../core/store';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { selectTokens } from '../../../core/selectors/tokenSelectors';
import { maxLeverageOf } from '../../../app/markets/marketKinds';

export function MarketDetailsPanel() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const tokens = useAppStore(selectTokens);
  const oiLimit = useAppStore(selectOpenInterestLimit);
  const base = market ? getBaseSymbol(market) : null;
  const caps = useMarketCaps(base);
  if (!market || !base) return null;
  const token = tokens.find((tk) => tk.symbol === base);
  const description = token?.description_key ? t(token.description_key, { ns: 'tokens', defaultValue: '' }) : '';
  const rows: [string, string][] = [
    [t('market_name'), market.symbol],
    [t('min_symbol_amount', { symbol: base }), String(market.min_base_amount)],
    [t('min_symbol_amount', { symbol: getQuoteSymbol(market) }), String(market.min_quote_amount)],
    [t('price_steps'), (10 ** -market.price_decimals).toFixed(market.price_decimals)],
  ];
  if (market.market_type === 'perp') {
    const lev = maxLeverageOf(market);
    rows.push(
      [t('max_leverage'), lev === null ? '-' : formatLeverage(lev)],
      [t('initial_margin_fraction'), formatPercent(market.min_initial_margin_fraction / 10000)],
      [t('maintenance_margin_fraction'), formatPercent(market.maintenance_margin_fraction / 10000)],
      [t('close_out_margin_fraction'), formatPercent(market.closeout_margin_fraction / 10000)],
    );
  }
  const usd = (v: unknown) => (v === null || v === undefined || !Number.isFinite(Number(v)) ? '-' : formatCurrency(Number(v)));
  rows.push([t('market_cap'), usd(caps.data?.marketCap)], [t('fdv'), usd(caps.data?.fdv)]);
  if (market.market_type === 'perp' && oiLimit !== null) rows.push([t('open_interest_limit'), formatCurrency(oiLimit)]);
  return (
    <div className="qt-details" data-testid="market-details">
      <div className="qt-details-token">
        <div className="qt-details-name">
          <strong>{market.symbol}</strong> {token?.name}
        </div>
        {description && <HostedMarkdown text={description} images />}
      </div>
      <dl className="qt-details-rows">
        {rows.map(([k, v]) => (
          <div key={k}>
            <dt>{k}:</dt>
            <dd>{v}</dd>
          </div>
        ))}
      </dl>
    </div>
  );
}
