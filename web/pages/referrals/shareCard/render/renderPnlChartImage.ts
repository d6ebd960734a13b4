// The generated background of the "pnl-chart" theme: the account's PnL bars over a gray base.
import { apiRegistry } from '../../../../core/init/apiRegistry';
import { toPnlDeltas, type PnlPoint } from '../../../../trading/portfolio/pnlSeries';
import type { Timeline } from '../../../../core/preferences/schema';
import { pnlParams } from '../../../../stream/queries/pnlQueries';
import { miniBackgroundUrl, PNL_CHART_BASE_URL } from './backgrounds';
import { loadImage } from './loadImage';
import { buildPnlBarOption } from './pnlBarOption';

const SIZE = { width: 700, height: 375 };

// The chart library loads only when a PnL card is opened on desktop.
async function drawBars(option: ReturnType<typeof buildPnlBarOption>): Promise<HTMLImageElement> {
  const [core, charts, components, renderers] = await Promise.all([
    import('echarts/core'),
    import('echarts/charts'),
    import('echarts/components'),
    import('echarts/renderers'),
  ]);
  core.use([charts.BarChart, components.GridComponent, renderers.CanvasRenderer]);
  const host = document.createElement('div');
  host.style.cssText = `position:fixed;left:-10000px;top:0;width:${SIZE.width}px;height:${SIZE.height}px;`;
  document.body.appendChild(host);
  const chart = core.init(host, undefined, { renderer: 'canvas', width: SIZE.width, height: SIZE.height });
  try {
    chart.setOption(option);
    const url = chart.getDataURL({ type: 'png', pixelRatio: window.devicePixelRatio || 1, backgroundColor: 'transparent' });
    return await loadImage(url);
  } finally {
    chart.dispose();
    host.remove();
  }
}

export async function renderPnlChartImage(accountIndex: number, timeline: Timeline, cachedPnlData?: { pnl?: PnlPoint[] } | null) {
  const data = cachedPnlData ?? (await apiRegistry.accountApi.pnl({ ...pnlParams(accountIndex, timeline), ignore_transfers: false }));
  const deltas = toPnlDeltas(data?.pnl ?? [], 'total_pnl');
  const [bars, base, mini] = await Promise.all([
    drawBars(buildPnlBarOption(deltas)),
    loadImage(PNL_CHART_BASE_URL),
    loadImage(miniBackgroundUrl('pnl-chart')),
  ]);
  const canvas = document.createElement('canvas');
  canvas.width = SIZE.width;
  canvas.height = SIZE.height;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('Could not get canvas context');
  ctx.drawImage(base, 0, 0, SIZE.width, SIZE.height);
  ctx.drawImage(bars, 0, 0, SIZE.width, SIZE.height);
  return { full: await loadImage(canvas.toDataURL('image/png')), mini };
}
