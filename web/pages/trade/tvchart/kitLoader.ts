// The chart kit comes from the front end's charting_library folder, in its own chunk.
import type { ChartWidget, WidgetOptions } from '../../../charting_library/types';

export async function createKitWidget(options: WidgetOptions): Promise<ChartWidget> {
  const kit = await import('../../../charting_library');
  return new kit.widget(options);
}
