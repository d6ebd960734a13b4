// The two hooks every exchange request passes: the request hook adds the chosen server, the
// firewall token and the account's authentication; the response hook handles a refused signature
// and warns about refused reads.
import type { Middleware } from '../runtime/configuration';
import { memberOf } from '../../core/memberOf';
import type { AuthTokenProvider } from './authTokenProvider';
import { readFirewallToken } from './firewallToken';
import { healthToastFor, HEALTH_TOAST_STATUSES, type HealthNotifier } from './healthToast';
import { refusedKeyOf, type RefusedKey } from './refusedKey';

const SERVER_QUERY_PARAM = 'server';
const FIREWALL_HEADER = 'x-aws-waf-token';
const operationsWithoutAuthHeader = ['nextNonce'] as const;
const CANDLE_URL_FRAGMENTS = ['api/v1/candles', 'api/v1/markPriceCandles'] as const;
const INVALID_SIGNATURE_CODE = 29500;
const INVALID_SIGNATURE_TEXT = 'invalid signature';

export interface ExchangeMiddlewareDeps {
  getCustomServer(): string | null;
  readCookies(): string;
  getAccountIndex(): number | null;
  authTokens(): AuthTokenProvider;
  /** Forgets the stored API key of one account. */
  forgetStoredKey(key: RefusedKey): Promise<void>;
  /** Drops every cached registration state so it is decided anew. */
  removeRegistrationQueries(): void;
  captureException(error: unknown, tags: Record<string, string>): void;
  notify: HealthNotifier;
}

// Relative URLs (no exchange origin configured) are parsed against a stand-in origin and given back relative.
const STAND_IN_ORIGIN = 'http://relative.invalid';

function withQueryParams(url: string, params: Record<string, string>): string {
  if (Object.keys(params).length === 0) return url;
  const parsed = new URL(url, STAND_IN_ORIGIN);
  for (const [name, value] of Object.entries(params)) parsed.searchParams.set(name, value);
  return parsed.origin === STAND_IN_ORIGIN ? parsed.pathname + parsed.search + parsed.hash : parsed.toString();
}

function headerRecord(headers: HeadersInit | undefined): Record<string, string> {
  if (!headers) return {};
  if (headers instanceof Headers || Array.isArray(headers)) return Object.fromEntries(new Headers(headers));
  return { ...headers };
}

export function createExchangeRequestMiddleware(deps: ExchangeMiddlewareDeps): Middleware {
  return {
    async pre({ url, init }) {
      const query: Record<string, string> = {};
      const server = deps.getCustomServer();
      if (server) query[SERVER_QUERY_PARAM] = server;

      const headers = headerRecord(init.headers);
      const firewallToken = readFirewallToken(deps.readCookies());
      if (firewallToken !== undefined) headers[FIREWALL_HEADER] = firewallToken;

      // Nonce reads never wait for a token.
      if (operationsWithoutAuthHeader.some((operation) => url.includes(operation))) {
        return { url: withQueryParams(url, query), init: { ...init, headers } };
      }

      if (CANDLE_URL_FRAGMENTS.some((fragment) => url.includes(fragment))) query.optimize = 'true';

      const accountIndex = deps.getAccountIndex();
      let token: string | undefined;
      try {
        token = accountIndex === null ? undefined : (await deps.authTokens().getAuthToken(accountIndex))?.token;
      } catch {
        token = undefined; // the request goes out unauthenticated rather than not at all
      }
      if (token) {
        headers.PreferAuthServer = 'true';
        headers.Authorization = token;
      }
      return { url: withQueryParams(url, query), init: { ...init, headers } };
    },
  };
}

// Tokens may ride in the query (`auth`, `authorization`); they never go into a report.
function withoutTokens(url: string): string {
  const parsed = new URL(url, STAND_IN_ORIGIN);
  if (!parsed.searchParams.has('auth') && !parsed.searchParams.has('authorization')) return url;
  parsed.searchParams.delete('auth');
  parsed.searchParams.delete('authorization');
  return parsed.origin === STAND_IN_ORIGIN ? parsed.pathname + parsed.search : parsed.toString();
}

async function isInvalidSignature(response: Response, deps: ExchangeMiddlewareDeps, url: string): Promise<boolean> {
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    deps.captureException(new Error('Invalid signature response is not valid JSON'), {
      url: withoutTokens(response.url || url),
    });
    return false;
  }
  const code = memberOf(body, 'code');
  const message = memberOf(body, 'message');
  return code === INVALID_SIGNATURE_CODE && typeof message === 'string' && message.includes(INVALID_SIGNATURE_TEXT);
}

export function createExchangeResponseMiddleware(deps: ExchangeMiddlewareDeps): Middleware {
  return {
    async post({ url, init, response }) {
      if (response.status === 400 && (await isInvalidSignature(response, deps, url))) {
        const key = refusedKeyOf(init, deps.getAccountIndex());
        const slotInUse = deps.authTokens().getSigningApiKeyIndex?.();
        // A refused key of another slot says nothing about the stored one.
        const storedKeyRefused = key !== null && (key.apiKeyIndex === null || slotInUse === undefined || key.apiKeyIndex === slotInUse);
        if (key && storedKeyRefused) {
          try {
            await deps.forgetStoredKey(key);
          } catch (error) {
            deps.captureException(error, { url: withoutTokens(response.url || url) });
          }
        }
        deps.authTokens().clearAuthTokenCache();
        deps.removeRegistrationQueries();
        return;
      }
      const method = (init.method ?? 'GET').toUpperCase();
      if (method === 'GET' && (HEALTH_TOAST_STATUSES as readonly number[]).includes(response.status)) {
        deps.notify(healthToastFor(response.status));
      }
    },
  };
}
