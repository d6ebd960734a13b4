// The chart kit comes from the front end's charting_library folder, in its own chunk.
import type { ChartWidget, WidgetOptions } from '../../../charting_library/types';
import { firstScreenDrawn } from '../../../app/startup/firstScreen';
import { nextTask } from '../../../app/startup/nextTask';

type Kit = typeof import('../../../charting_library');
let kit: Promise<Kit> | undefined;

/** Fetches the kit once the book has drawn its first rows; the chart waits for nothing else. */
export function preloadChartKit(): Promise<Kit> {
  kit ??= firstScreenDrawn()
    .then(() => import('../../../charting_library'))
    .catch((error: unknown) => {
      kit = undefined; // the next chart tries again
      throw error;
    });
  return kit;
}

/**
 * Builds the widget in a task of its own once the kit is in: the kit's set-up is long, and the
 * commit that mounted the chart's container (the grid's second pass) is one already. The options
 * are taken then, at construction.
 */
export async function createKitWidget(options: () => WidgetOptions): Promise<ChartWidget> {
  const loaded = await preloadChartKit();
  await nextTask();
  return new loaded.widget(options());
}
