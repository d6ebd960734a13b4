export { UserTablesPanel } from './UserTablesPanel';
export { CloseAllPositionsModal } from './closeAll/CloseAllPositionsModal';
