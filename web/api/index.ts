// The exchange REST client: runtime, API groups, models, enumerations and the app's set-up.
export * from './runtime/configuration';
export * from './runtime/errors';
export { ApiClientBase, type InitOverride, type RequestOptions } from './runtime/apiClientBase';
export { JsonApiResponse } from './runtime/jsonApiResponse';
export { encodeQuery } from './runtime/queryString';
export * from './operations/apiGroups';
export { operationTable, type OperationName } from './operations/operationTable';
export * from './models';
export * from './enums';
export * from './setup/clients';
export { useAnnouncementHistory } from './setup/announcementHistory';
export { setAuthTokenProvider, type AuthToken, type AuthTokenProvider } from './setup/authTokenProvider';
export { setHealthNotifier, type HealthNotifier, type HealthToast } from './setup/healthToast';
export { operationsWithoutAuthHeader } from './setup/exchangeMiddleware';
