// The chart's own stored state: the kit's saved chart and the active chart of a layout.
const SETTINGS_KEY = 'quorlin.chart.settings';

/** The stored kit state; a value that is not valid JSON is ignored. */
export function readChartSettings(): object | undefined {
  try {
    const raw = localStorage.getItem(SETTINGS_KEY);
    const parsed: unknown = raw ? JSON.parse(raw) : undefined;
    return parsed && typeof parsed === 'object' ? parsed : undefined;
  } catch {
    return undefined;
  }
}

export const writeChartSettings = (state: object) => localStorage.setItem(SETTINGS_KEY, JSON.stringify(state));
