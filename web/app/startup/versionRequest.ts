// Start-up waits for the version record: its request leaves while the rest of the main module
// is still being evaluated, not after it. Impersonation sessions never ask for it.
import { fetchVersionInfo, type VersionInfo } from '../../core/errorReporting/versionInfo';
import { isImpersonating } from '../../core/storage/accessors';

let pending: Promise<VersionInfo> | null = typeof window !== 'undefined' && !isImpersonating() ? fetchVersionInfo() : null;

/** The version record, from the request sent at start when there was one. */
export function takeVersionInfo(): Promise<VersionInfo> {
  const request = pending ?? fetchVersionInfo();
  pending = null;
  return request;
}
