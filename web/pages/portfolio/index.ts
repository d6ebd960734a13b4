export { UserTablesPanel } from './UserTablesPanel';
export { CloseAllPositionsModal } from './closeAll/CloseAllPositionsModal';
export { TabBar, TabButton } from './frame/TabBar';
export { CycleButton } from './frame/CycleButton';
export { niceAxisTicks } from './frame/niceAxisTicks';
export { TableToolbar } from './frame/TableToolbar';
export { SubAccountRowActions, type SubAccountRow } from '../../app/frame/SubAccountRowActions';
