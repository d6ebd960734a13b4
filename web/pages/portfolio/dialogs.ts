// The dialogs the trade screen loads on first opening, apart from the tables' own code.
export { CloseAllPositionsModal } from './closeAll/CloseAllPositionsModal';
