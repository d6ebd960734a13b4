export { UserTablesPanel } from './UserTablesPanel';
export { CloseAllPositionsModal } from './closeAll/CloseAllPositionsModal';
export { TabBar, TabButton } from './frame/TabBar';
export { CycleButton } from './frame/CycleButton';
export { niceAxisTicks } from './frame/niceAxisTicks';
export { isStrategiesEnabled, setStrategiesEnabled } from './frame/strategiesSwitch';
