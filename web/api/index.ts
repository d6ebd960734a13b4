// The exchange REST client: runtime, API groups, models, enumerations and the app's set-up.
export { BASE_PATH } from './runtime/configuration';
export { readErrorBody } from './runtime/errors';
export { createApiClients, referralApi, transactionApi } from './setup/clients';
export { useAnnouncementHistory } from './setup/announcementHistory';
export { setHealthNotifier } from './setup/healthToast';
