// The pool page's charts: return percentage as bars, NAV, TVL and (community pools) PnL as lines.
import { useTranslation } from 'react-i18next';
import type { Timeline } from '../../core/preferences/schema';
import { usePublicPoolChart } from '../../stream';
import { PoolChart } from './PoolChart';
import { TimelinePicker } from './TimelinePicker';
import { money } from './poolData';

const percentText = (v: number) => `${(v * 100).toFixed(2)}%`;

export function PublicPoolCharts({ pool, isProtocolPool }: { pool: number; isProtocolPool: boolean }) {
  const { t } = useTranslation();
  const chart = usePublicPoolChart({ publicPoolIndex: pool, isProtocolPublicPool: isProtocolPool });
  const loading = (chart.loadingMap as Record<string, boolean>)[chart.activeChart];
  const bars = chart.activeChart === 'return_percentage';
  return (
    <div data-testid="public-pool-charts">
      <div className="q-pool-chart-head">
        <div className="q-pool-buttons" role="tablist">
          {chart.tabs.map((tab) => (
            <button
              key={tab.id}
              type="button"
              role="tab"
              aria-selected={chart.activeChart === tab.id}
              data-testid={`pool-chart-tab-${tab.id}`}
              className={chart.activeChart === tab.id ? 'q-pool-chip q-pool-chip-on' : 'q-pool-chip'}
              onClick={() => chart.setActiveChart(tab.id)}
            >
              {t(tab.title)}
            </button>
          ))}
        </div>
        <TimelinePicker value={chart.timeline} onChange={chart.setTimeline} withDay={false} />
      </div>
      {loading ? (
        <div className="q-pool-chart-canvas" aria-busy="true" />
      ) : (
        <PoolChart
          points={chart.data.map((p) => [p.timestamp * 1000, p.value])}
          format={bars ? percentText : money}
          kind={bars ? 'bar' : 'line'}
        />
      )}
    </div>
  );
}
