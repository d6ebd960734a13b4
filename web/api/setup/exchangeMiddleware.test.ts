import { CandlesticksApi, InfoApi, OrderApi, TransactionApi } from '../operations/apiGroups';
import { ApiConfiguration } from '../runtime/configuration';
import { ResponseError } from '../runtime/errors';
import { createExchangeRequestMiddleware, createExchangeResponseMiddleware, type ExchangeMiddlewareDeps } from './exchangeMiddleware';
import { readFirewallToken } from './firewallToken';

const BASE = 'https://exchange.test';
const RATE_LIMITED =
  'You’ve been temporarily rate limited — this can happen if you’re using a VPN or shared network. Try disabling your VPN or switching networks and try again.';

function setUp(options: { server?: string; cookies?: string; token?: string; slot?: number; answer?: () => Response } = {}) {
  const getAuthToken = vi.fn(async () => (options.token ? { token: options.token } : undefined));
  const deps = {
    getCustomServer: () => options.server ?? null,
    readCookies: () => options.cookies ?? '',
    getAccountIndex: () => 55,
    authTokens: () => ({
      getAuthToken,
      clearAuthTokenCache,
      getSigningApiKeyIndex: options.slot === undefined ? undefined : () => options.slot!,
    }),
    forgetStoredKey: vi.fn(async () => {}),
    removeRegistrationQueries: vi.fn(),
    captureException: vi.fn(),
    notify: vi.fn(),
  } satisfies ExchangeMiddlewareDeps;
  const clearAuthTokenCache = vi.fn();
  const sent: { url: string; init: RequestInit }[] = [];
  const configuration = new ApiConfiguration({
    basePath: BASE,
    middleware: [createExchangeRequestMiddleware(deps), createExchangeResponseMiddleware(deps)],
    fetchApi: async (url, init) => {
      sent.push({ url, init });
      return (options.answer ?? (() => Response.json({ code: 200 })))();
    },
  });
  return { deps, getAuthToken, clearAuthTokenCache, sent, configuration };
}

describe('request hook', () => {
  it('sends nextNonce with only the firewall header, without asking for a token', async () => {
    const { sent, configuration, getAuthToken } = setUp({ cookies: 'aws-waf-token=W1', token: 'tok' });
    await new TransactionApi(configuration).nextNonce({ account_index: 55, api_key_index: 0 });
    expect(sent[0].init.headers).toEqual({ 'x-aws-waf-token': 'W1' });
    expect(getAuthToken).not.toHaveBeenCalled();
  });

  it('adds both authentication headers to reads and sends when a token comes back, and none without', async () => {
    const withToken = setUp({ token: '1700000000:55:3:sig' });
    await new InfoApi(withToken.configuration).systemConfig();
    await new TransactionApi(withToken.configuration).sendTx({ tx_type: 14, tx_info: '{}' });
    for (const { init } of withToken.sent) {
      expect(init.headers).toEqual({ PreferAuthServer: 'true', Authorization: '1700000000:55:3:sig' });
    }
    expect(withToken.getAuthToken).toHaveBeenCalledWith(55);

    const without = setUp();
    await new InfoApi(without.configuration).systemConfig();
    expect(without.sent[0].init.headers).toEqual({});
  });

  it('still sends the request when the token cannot be made', async () => {
    const { sent, configuration, getAuthToken } = setUp();
    getAuthToken.mockRejectedValueOnce(new Error('signer not loaded'));
    await new InfoApi(configuration).systemConfig();
    expect(sent[0].init.headers).toEqual({});
  });

  it.each([
    [
      'candles',
      (c: ApiConfiguration) =>
        new CandlesticksApi(c).candles({ market_id: 1, resolution: '1h', start_timestamp: 1, end_timestamp: 2, count_back: 3 }),
      true,
    ],
    [
      'candlesticks',
      (c: ApiConfiguration) =>
        new CandlesticksApi(c).candlesticks({ market_id: 1, resolution: '1h', start_timestamp: 1, end_timestamp: 2, count_back: 3 }),
      true,
    ],
    [
      'markPriceCandles',
      (c: ApiConfiguration) =>
        new CandlesticksApi(c).markPriceCandles({ market_id: 1, resolution: '1h', start_timestamp: 1, end_timestamp: 2, count_back: 3 }),
      true,
    ],
    [
      'fundings',
      (c: ApiConfiguration) =>
        new CandlesticksApi(c).fundings({ market_id: 1, resolution: '1h', start_timestamp: 1, end_timestamp: 2, count_back: 0 }),
      false,
    ],
  ])('%s with a custom server carries server, and optimize=%s for candle paths', async (_, call, optimized) => {
    const { sent, configuration } = setUp({
      server: 'dev-7',
      answer: () => Response.json({ c: [], candlesticks: [], fundings: [], code: 200 }),
    });
    await call(configuration);
    const url = new URL(sent[0].url);
    expect(url.searchParams.get('server')).toBe('dev-7');
    expect(url.searchParams.get('optimize')).toBe(optimized ? 'true' : null);
    expect(url.searchParams.get('market_id')).toBe('1');
  });

  it.each([
    ['a=1; aws-waf-token=W-2; b=3', 'W-2'],
    ['aws-waf-token=first', 'first'],
    ['a=1; b=2', undefined],
    ['a=1; b=xaws-waf-token=zz', undefined],
    ['', undefined],
  ])('reads the firewall token from %j', (cookies, token) => expect(readFirewallToken(cookies)).toBe(token));
});

describe('response hook', () => {
  const invalidSignature = () => Response.json({ code: 29500, message: 'tx rejected: invalid signature for key' }, { status: 400 });

  it('forgets only the refused account key of a signed transaction, clears the token cache and registration, shows no toast', async () => {
    const { deps, clearAuthTokenCache, configuration } = setUp({ answer: invalidSignature });
    const txInfo = JSON.stringify({ AccountIndex: 12, ApiKeyIndex: 4, Nonce: 1 });
    const error = await new TransactionApi(configuration).sendTx({ tx_type: 14, tx_info: txInfo }).catch((e) => e);
    expect(error).toBeInstanceOf(ResponseError);
    expect(deps.forgetStoredKey).toHaveBeenCalledExactlyOnceWith({ accountIndex: 12, apiKeyIndex: 4 });
    expect(clearAuthTokenCache).toHaveBeenCalledOnce();
    expect(deps.removeRegistrationQueries).toHaveBeenCalledOnce();
    expect(deps.notify).not.toHaveBeenCalled();
  });

  it('takes the refused key from a batch, or from the authentication token of other calls', async () => {
    const batch = setUp({ answer: invalidSignature });
    await new TransactionApi(batch.configuration)
      .sendTxBatch({ tx_types: '[14]', tx_infos: JSON.stringify([JSON.stringify({ FromAccountIndex: 9, ApiKeyIndex: 5 })]) })
      .catch(() => {});
    expect(batch.deps.forgetStoredKey).toHaveBeenCalledWith({ accountIndex: 9, apiKeyIndex: 5 });

    const read = setUp({ answer: invalidSignature, token: '1700000000:31:2:sig' });
    await new InfoApi(read.configuration).systemConfig().catch(() => {});
    expect(read.deps.forgetStoredKey).toHaveBeenCalledWith({ accountIndex: 31, apiKeyIndex: 2 });
  });

  it.each([
    [4, true],
    [0, false],
  ])('with slot %s in use, forgets the stored key: %s', async (slot, forgets) => {
    const { deps, clearAuthTokenCache, configuration } = setUp({ answer: invalidSignature, slot });
    const txInfo = JSON.stringify({ AccountIndex: 12, ApiKeyIndex: 4 });
    await new TransactionApi(configuration).sendTx({ tx_type: 8, tx_info: txInfo }).catch(() => {});
    expect(deps.forgetStoredKey).toHaveBeenCalledTimes(forgets ? 1 : 0);
    expect(clearAuthTokenCache).toHaveBeenCalledOnce();
  });

  it.each([
    ['another code', { code: 21120, message: 'invalid signature' }],
    ['no message', { code: 29500 }],
    ['other words', { code: 29500, message: 'internal error' }],
  ])('leaves everything as it was for a 400 with %s', async (_, body) => {
    const { deps, clearAuthTokenCache, configuration } = setUp({ answer: () => Response.json(body, { status: 400 }) });
    await new InfoApi(configuration).systemConfig().catch(() => {});
    expect(deps.forgetStoredKey).not.toHaveBeenCalled();
    expect(clearAuthTokenCache).not.toHaveBeenCalled();
    expect(deps.removeRegistrationQueries).not.toHaveBeenCalled();
    expect(deps.captureException).not.toHaveBeenCalled();
  });

  it('reports a 400 whose body is not JSON, without any token of its URL, and resets nothing', async () => {
    const { deps, configuration } = setUp({ answer: () => new Response('<html>', { status: 400 }) });
    await new InfoApi(configuration).systemConfig().catch(() => {});
    await new InfoApi(configuration).transferFeeInfo({ account_index: 4, auth: 'secret-token' }).catch(() => {});
    expect(deps.captureException.mock.calls).toEqual([
      [new Error('Invalid signature response is not valid JSON'), { url: `${BASE}/api/v1/systemConfig` }],
      [new Error('Invalid signature response is not valid JSON'), { url: `${BASE}/api/v1/transferFeeInfo?account_index=4` }],
    ]);
    expect(deps.forgetStoredKey).not.toHaveBeenCalled();
  });

  it('shows the health toast for refused reads only, under one id per status', async () => {
    let status = 429;
    const { deps, configuration } = setUp({ answer: () => Response.json({ code: status }, { status }) });
    const orderApi = new OrderApi(configuration);
    await orderApi.exchangeStats().catch(() => {});
    await orderApi.exchangeStats().catch(() => {});
    status = 405;
    await orderApi.exchangeStats().catch(() => {});
    status = 500;
    await orderApi.exchangeStats().catch(() => {});
    status = 429;
    await new TransactionApi(configuration).sendTx({ tx_type: 14, tx_info: '{}' }).catch(() => {});

    expect(deps.notify.mock.calls.map(([toast]) => toast)).toEqual([
      { id: 'server-error-429', level: 'error', title: RATE_LIMITED, duration: 5000 },
      { id: 'server-error-429', level: 'error', title: RATE_LIMITED, duration: 5000 },
      { id: 'server-error-405', level: 'error', title: RATE_LIMITED, duration: 5000 },
    ]);
  });
});
