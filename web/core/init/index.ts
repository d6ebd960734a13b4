export { apiRegistry } from './apiRegistry';
export { startApp } from './startApp';
