// The chart kit comes from the front end's charting_library folder, in its own chunk.
import type { ChartWidget, WidgetOptions } from '../../../charting_library/types';

type Kit = typeof import('../../../charting_library');
let kit: Promise<Kit> | undefined;

/** Starts fetching the kit; the chart waits for nothing else once the page has drawn. */
export function preloadChartKit(): Promise<Kit> {
  kit ??= import('../../../charting_library').catch((error: unknown) => {
    kit = undefined; // the next chart tries again
    throw error;
  });
  return kit;
}

export async function createKitWidget(options: WidgetOptions): Promise<ChartWidget> {
  const loaded = await preloadChartKit();
  return new loaded.widget(options);
}
