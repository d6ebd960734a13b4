import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { Tooltip } from '../../../app/ui/Tooltip';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { barWidths, costRows, ORDER_SIZES } from '../../../trading/infoStats/costComparison';
import { useExecuteStats } from './statsQueries';

const ASSETS = ['BTC', 'ETH', 'SOL', 'XAU', 'WTI'];

/** What a market buy costs here and elsewhere, per order size; "unavailable" when the statistics service is out of reach. */
export function CostComparison() {
  const { t } = useTranslation();
  const stats = useExecuteStats();
  const [asset, setAsset] = useState('BTC');
  const [size, setSize] = useState('$100K');
  const [hidden, setHidden] = useState<Set<string>>(new Set());
  const rows = useMemo(() => costRows(stats.data?.result?.at(-1)?.slippage ?? [], asset), [stats.data, asset]);
  const column = Math.max(0, rows[0]?.values.findIndex((v) => v.size === size) ?? 0);
  const shown = rows.filter((r) => !hidden.has(r.key));
  const widths = barWidths(shown.map((r) => r.values[column].bps));
  const changed = (next: { asset?: string; size?: string }) => {
    if (next.asset) setAsset(next.asset);
    if (next.size) setSize(next.size);
    analytics.track('Exchange Stats Filter Changed', {
      asset: next.asset ?? asset,
      size: next.size ?? size,
      currentChart: 'slippage_comparison',
    });
  };
  return (
    <section className="qi-panel" data-testid="cost-comparison">
      <div className="qi-panel-head">
        <h2>{t('slippage_fees_comparison')}</h2>
        <div className="qi-filters">
          <span>{t('compare_cost_for')}</span>
          <select
            aria-label={t('compare_cost_for')}
            className="qi-select"
            value={asset}
            onChange={(e) => changed({ asset: e.target.value })}
          >
            {ASSETS.map((a) => (
              <option key={a} value={a}>
                {a}
              </option>
            ))}
          </select>
          <span>{t('trades_at')}</span>
          <select aria-label={t('size')} className="qi-select" value={size} onChange={(e) => changed({ size: e.target.value })}>
            {ORDER_SIZES.map((s) => (
              <option key={s.label} value={s.label}>
                {s.label}
              </option>
            ))}
          </select>
          <span>{t('size')}</span>
        </div>
      </div>
      {stats.isError ? (
        <p className="qi-unavailable" data-testid="cost-comparison-unavailable">
          {t('unavailable')}
        </p>
      ) : (
        <>
          {rows.length > 1 && (
            <div className="qi-chips">
              {rows.map((r) => (
                <button
                  key={r.key}
                  type="button"
                  className={mergeClassNames('qi-range', !hidden.has(r.key) && 'qi-range-on')}
                  aria-pressed={!hidden.has(r.key)}
                  onClick={() =>
                    setHidden((h) => {
                      const n = new Set(h);
                      if (n.has(r.key)) n.delete(r.key);
                      else n.add(r.key);
                      return n;
                    })
                  }
                >
                  {r.exchange}
                </button>
              ))}
            </div>
          )}
          <table className="qi-table">
            <thead>
              <tr>
                <th>{t('exchange')}</th>
                <th>{t('slippage_base_fees')}</th>
                <th>{t('bps')}</th>
                <th>{t('cost')}</th>
              </tr>
            </thead>
            <tbody>
              {shown.map((r, i) => {
                const cell = r.values[column];
                return (
                  <tr key={r.key} data-testid={`cost-row-${r.key}`}>
                    <td>
                      <Tooltip title={`Base fee: ${r.baseFee} bps`}>
                        <span>{r.exchange}</span>
                      </Tooltip>
                    </td>
                    <td className="qi-bar-cell">
                      <span className="qi-bar" style={{ width: `${widths[i]}%`, background: cell.color }} />
                    </td>
                    <td data-testid="cost-bps">{cell.bps.toFixed(1)}</td>
                    <td data-testid="cost-dollars">{cell.dollarCost}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </>
      )}
    </section>
  );
}
