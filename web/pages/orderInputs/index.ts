// Inputs the order panel mounts, and the modify-order form.
export { ReduceOnlySLTP, sltpSwitchState } from './tpSl/ReduceOnlySLTP';
export { GainLossInput, StopPriceInput, SLTPLimitPriceInput, StopPriceSlider, EstimatedPnL } from './tpSl/SlTpFields';
export { WarningBanners } from './tpSl/WarningBanners';
export { PositionDetails } from './tpSl/PositionDetails';
export { Slider, type SliderProps } from './slider/Slider';
export { sliderPressTargets } from './slider/sliderTargets';
export { ScaleOrderSection } from './scale/ScaleOrderSection';
export { RunningTime } from './twap/RunningTime';
export { TWAPOrderPriceImpact, useTwapRows } from './twap/TWAPOrderPriceImpact';
export { twapSummary } from './twap/twapTiming';
export { TriggerPriceInput } from './TriggerPriceInput';
export { ModifyOrderHeader, ModifyOrderPanel } from './modifyOrder/ModifyOrderPanel';
export { useModifyOrder, modifyOrder, type ModifyOrderRequest } from './modifyOrder/useModifyOrder';
export { OrderTypesModal, OrderTypeEducationTabs, OrderTypeDirectionSwitcher, OrderTypeCard } from './guide/OrderTypesModal';
