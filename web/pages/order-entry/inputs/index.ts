// Inputs the order panel mounts, and the modify-order form.
export { ReduceOnlySLTP } from './slTp/ReduceOnlySLTP';
export { ScaleOrderSection } from './scale/ScaleOrderSection';
export { RunningTime } from './twap/RunningTime';
export { useTwapRows } from './twap/TWAPOrderPriceImpact';
export { TriggerPriceInput } from './TriggerPriceInput';
