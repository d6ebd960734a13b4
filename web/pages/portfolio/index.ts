export { UserTablesPanel } from './UserTablesPanel';
export { TabBar, TabButton } from './frame/TabBar';
export { CloseAllPositionsModal } from './closeAll/CloseAllPositionsModal';
