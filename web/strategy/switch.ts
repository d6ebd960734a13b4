// The strategies switch: on exactly when the page was once opened with ?strategies=true.
import { getItem } from '../core/storage/localStore';
import { STRATEGIES_KEY } from '../app/monitors/useUrlFlags';

export const isStrategiesEnabled = (): boolean => getItem(STRATEGIES_KEY) === 'true';
