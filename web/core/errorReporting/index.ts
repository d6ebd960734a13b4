export { fetchVersionInfo, type VersionInfo } from './versionInfo';
export { filterErrorEvent, IGNORED_ERROR_TEXTS } from './eventFilter';
export { startErrorReporting, captureException, setErrorReportUser, type ErrorReportUser } from './errorReporter';
export { ReportingErrorBoundary } from './ErrorBoundary';
export { sentryDsn } from './sentryDsn';
