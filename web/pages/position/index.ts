// Position actions: take-profit/stop-loss for a position, reverse, leverage and margin mode.
export { ModifyPositionPanel, ModifyPositionHeader, ModifyPositionTypeSelector } from './modify/ModifyPositionPanel';
export { useModifyPositionModalStore, type ModifyPositionType } from './modify/modifyPositionStore';
export { ReversePositionModal } from './reverse/ReversePositionModal';
export { LeverageModalButton, MarginModeModalButton, AdjustLeverageModal, MarginModeModal } from './leverage/LeverageModals';
export { useChangeMarginMode, changeMarginMode } from './leverage/useChangeMarginMode';
export { changeLeverage } from './leverage/changeLeverage';
export { validateSlTpTrigger, type SlTpValidation } from './slTp/validateSlTpTrigger';
export { getSlTpErrorText, getSlTpErrorKey } from './slTp/slTpErrorText';
export { buildSlTpOrder } from './slTp/buildSlTpOrder';
export { planSlTpOperations, type SlTpOperation } from './slTp/planSlTpOperations';
export { useApplySlTpChanges, runSlTpChanges } from './slTp/useApplySlTpChanges';
