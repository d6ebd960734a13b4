// The stream endpoint with its query; every value is encoded, so a token or server name cannot add parameters.
import type { StreamEncoding } from '../../core/environment';

export function buildStreamUrl(
  endpoint: string,
  encoding: StreamEncoding,
  token: string | null | undefined,
  customServer: string | null | undefined,
): string {
  const query = new URLSearchParams({ encoding, readonly: 'true' });
  if (token) {
    query.set('auth', token);
    query.set('server', 'auth');
  } else if (customServer) {
    query.set('server', customServer);
  }
  return `${endpoint}${endpoint.includes('?') ? '&' : '?'}${query.toString()}`;
}
