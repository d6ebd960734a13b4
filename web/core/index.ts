export * from '../trading/orderModel/accountEnums';
export * from './environment';
export * from './delay';
export * from './clipboard';
export { queryClient } from './queryClient';
export { installShims } from './shims';
