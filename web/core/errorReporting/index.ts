export { fetchVersionInfo, type VersionInfo } from './versionInfo';
export { filterErrorEvent, IGNORED_ERROR_TEXTS } from './eventFilter';
export { startErrorReporting, captureException } from './errorReporter';
export { sentryDsn } from './sentryDsn';
