// The dialogs the trade screen loads on first opening, apart from the panel's own code.
export { OrderTypesModal } from './inputs/guide/OrderTypesModal';
export { AdjustLeverageModal, MarginModeModal } from './position/leverage/LeverageModals';
export { ReversePositionModal } from './position/reverse/ReversePositionModal';
