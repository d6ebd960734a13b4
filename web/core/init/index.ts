export { apiRegistry, API_GROUPS, type ApiGroup, type ApiRegistry } from './apiRegistry';
export { coreConfig, SHA256_NOT_INITIALIZED, type CoreConfig, type CaptureException } from './coreConfig';
export { initCommonPackage, type CommonPackageOptions } from './initCommonPackage';
export { startApp } from './startApp';
