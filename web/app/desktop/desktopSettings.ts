type Env = Record<string, string | undefined>;
const env = (): Env => import.meta.env ?? {};

export const desktopSettings = {
  /** The hosted web edition's origin (https, no trailing "/"); root-relative links open there from the shell. */
  webAppOrigin: () => (env().VITE_WEB_APP_ORIGIN ?? '').trim().replace(/\/+$/, ''),
};
