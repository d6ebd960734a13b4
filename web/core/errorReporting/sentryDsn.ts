// The error-report project is a build setting; with none, reporting never starts.
export function sentryDsn(env: Record<string, string | undefined> = import.meta.env): string | null {
  if (env.VITE_SENTRY_DSN) return env.VITE_SENTRY_DSN;
  const key = env.VITE_SENTRY_PROJECT_KEY;
  const id = env.VITE_SENTRY_PROJECT_ID;
  const host = env.VITE_SENTRY_HOST;
  return key && id && host ? `https://${key}@${host}/${id}` : null;
}
