export { type VersionInfo } from './versionInfo';
export { startErrorReporting, captureException, setErrorReportUser } from './errorReporter';
export { ReportingErrorBoundary } from './ErrorBoundary';
