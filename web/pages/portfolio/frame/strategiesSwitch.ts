// The local switch that offers the strategies tab; unreadable storage counts as off.
const KEY = 'strategies_enabled';

export function isStrategiesEnabled(): boolean {
  try {
    return localStorage.getItem(KEY) === 'true';
  } catch {
    return false;
  }
}

export function setStrategiesEnabled(on: boolean): void {
  try {
    if (on) localStorage.setItem(KEY, 'true');
    else localStorage.removeItem(KEY);
  } catch {
    // Storage refused: the tab stays hidden.
  }
}
