// The strategy engine: randomized time-weighted orders run by a worker in the tab that leads.
export { isStrategiesEnabled } from './switch';
export { RandomizeSwitch, SliceFrequencyInput, StrategyNotices } from './form/RandomizeControls';
export { useRandomizedTwap, useStrategyValidation, useLaunchStrategy } from './form/useStrategyForm';
export { useRandomizedTwapRows } from './form/summaryRows';
