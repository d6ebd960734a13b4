export { UserTablesPanel } from './UserTablesPanel';
