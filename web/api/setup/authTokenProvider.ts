// The authentication-token cache belongs to transaction submission; it plugs itself in here.

export interface AuthToken {
  token: string;
}

export interface AuthTokenProvider {
  /** The account's token, or nothing when there is no account, it is not registered or no token can be made. */
  getAuthToken(accountIndex: number): Promise<AuthToken | null | undefined>;
  clearAuthTokenCache(): void;
  /** The key slot this page signs with, whose seed is the one stored for the account. */
  getSigningApiKeyIndex?(): number;
}

const noTokens: AuthTokenProvider = {
  getAuthToken: async () => undefined,
  clearAuthTokenCache: () => {},
};

let provider: AuthTokenProvider = noTokens;

export function setAuthTokenProvider(next: AuthTokenProvider | null): void {
  provider = next ?? noTokens;
}

export const authTokenProvider = (): AuthTokenProvider => provider;
