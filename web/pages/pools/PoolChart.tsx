// A pool's series as a line chart; the chart kit loads with the first chart shown.
import { lazy, Suspense } from 'react';
import { useTranslation } from 'react-i18next';

const PoolChartCanvas = lazy(() => import('./PoolChartCanvas'));

export type ChartPoint = [number, number];

export function PoolChart({
  title,
  points,
  format,
  kind,
}: {
  title?: string;
  points: ChartPoint[];
  format: (v: number) => string;
  kind?: 'line' | 'bar';
}) {
  const { t } = useTranslation();
  return (
    <div className="q-pool-chart" data-testid="pool-chart">
      {title && <h2 className="q-pool-panel-title">{title}</h2>}
      {points.length === 0 ? (
        <p className="q-fg-secondary q-pool-chart-empty">{t('no_data', 'No data yet')}</p>
      ) : (
        <Suspense fallback={<div className="q-pool-chart-canvas" />}>
          <PoolChartCanvas points={points} format={format} kind={kind} />
        </Suspense>
      )}
    </div>
  );
}
