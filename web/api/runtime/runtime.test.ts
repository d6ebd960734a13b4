import { AccountApi, InfoApi, OrderApi, ReferralApi, RootApi, TransactionApi } from '../operations/apiGroups';
import { ApiClientBase } from './apiClientBase';
import { ApiConfiguration, type Middleware } from './configuration';
import { FetchError, readErrorBody, RequiredError, ResponseError } from './errors';
import { encodeQuery } from './queryString';

const BASE = 'https://exchange.test';

interface Sent {
  url: string;
  init: RequestInit;
}

function recordingConfig(answer: () => Response = () => Response.json({ code: 200 }), middleware: Middleware[] = []) {
  const sent: Sent[] = [];
  const configuration = new ApiConfiguration({
    basePath: BASE,
    middleware,
    fetchApi: async (url, init) => {
      sent.push({ url, init });
      return answer();
    },
  });
  return { sent, configuration };
}

const query = (url: string) => url.slice(url.indexOf('?') + 1);
const bodyText = (init: RequestInit) => String(init.body);

describe('required parameters', () => {
  it.each([
    [(c: ApiConfiguration) => new TransactionApi(c).sendTx({} as never), 'tx_type', 'sendTx'],
    [(c: ApiConfiguration) => new TransactionApi(c).sendTx({ tx_type: 14 } as never), 'tx_info', 'sendTx'],
    [(c: ApiConfiguration) => new AccountApi(c).account({ by: 'index', value: null } as never), 'value', 'account'],
    [(c: ApiConfiguration) => new AccountApi(c).positionFunding({ account_index: 3 } as never), 'limit', 'positionFunding'],
    [
      (c: ApiConfiguration) => new OrderApi(c).trades({ limit: 5, market_id: 1, market_type: 'perp', cursor: 'x' } as never),
      'sort_by',
      'trades',
    ],
    [(c: ApiConfiguration) => new ReferralApi(c).referralUse({ l1_address: '0xa', referral_code: 'C' } as never), 'x', 'referralUse'],
  ])('#%# fails before anything is sent, naming the first missing one', async (call, field, operation) => {
    const { sent, configuration } = recordingConfig();
    const error = await call(configuration).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(RequiredError);
    expect(error).toMatchObject({
      name: 'RequiredError',
      field,
      message: `Required parameter "${field}" was null or undefined when calling ${operation}().`,
    });
    expect(sent).toHaveLength(0);
  });
});

describe('request building', () => {
  it('sends 0, false and "" but leaves out null and absent, in declared order', async () => {
    const { sent, configuration } = recordingConfig(() => Response.json({ trades: [] }));
    await new OrderApi(configuration).trades({
      sort_by: 'timestamp',
      limit: 0,
      market_id: 0,
      account_index: null,
      cursor: '',
      aggregate: false,
    });
    expect(sent[0].url).toBe(`${BASE}/api/v1/trades?market_id=0&sort_by=timestamp&cursor=&limit=0&aggregate=false`);
    expect(sent[0].init.method).toBe('GET');
    expect(sent[0].init.body).toBeUndefined();
  });

  it.each([
    [['all', 'L2Transfer'], 'account_index=7&type=all%2CL2Transfer'],
    [[], 'account_index=7&type='],
    [undefined, 'account_index=7'],
  ])('joins a csv list into one value: %j', async (type, expected) => {
    const { sent, configuration } = recordingConfig(() => Response.json({ transfers: [] }));
    await new TransactionApi(configuration).transferHistory({ account_index: 7, type });
    expect(query(sent[0].url)).toBe(expected);
  });

  it('omits the "?" when the query is empty, and root operations sit at the service root', async () => {
    const { sent, configuration } = recordingConfig(() => Response.json({ order_book_details: [], spot_order_book_details: [] }));
    await new OrderApi(configuration).orderBookDetails({});
    await new OrderApi(configuration).orderBookDetails();
    await new RootApi(configuration).status();
    await new RootApi(configuration).info();
    expect(sent.map((s) => s.url)).toEqual([
      `${BASE}/api/v1/orderBookDetails`,
      `${BASE}/api/v1/orderBookDetails`,
      `${BASE}/`,
      `${BASE}/info`,
    ]);
  });

  it.each([
    [
      'price_protection false',
      { tx_type: 14, tx_info: '{"a":1}', price_protection: false },
      'tx_type=14&tx_info=%7B%22a%22%3A1%7D&price_protection=false',
    ],
    ['no price_protection', { tx_type: 14, tx_info: '{}' }, 'tx_type=14&tx_info=%7B%7D'],
  ])('posts a URL-encoded form (%s)', async (_, params, expected) => {
    const { sent, configuration } = recordingConfig(() => Response.json({ code: 200, tx_hash: 'h' }));
    await new TransactionApi(configuration).sendTx(params);
    expect(sent[0].init.method).toBe('POST');
    expect(sent[0].init.body).toBeInstanceOf(URLSearchParams);
    expect(bodyText(sent[0].init)).toBe(expected);
    expect(sent[0].url).toBe(`${BASE}/api/v1/sendTx`);
  });

  it('turns form arrays and booleans into text; header parameters become headers', async () => {
    const { sent, configuration } = recordingConfig(() => Response.json({ code: 200 }));
    const api = new AccountApi(configuration);
    await api.setMakerOnlyApiKeys({ account_index: 2, api_key_indexes: [1, 2], authorization: 'tok' });
    await api.tokensCreate({ name: 'n', account_index: 2, expiry: 9, sub_account_access: false });
    expect(bodyText(sent[0].init)).toBe('account_index=2&api_key_indexes=1%2C2');
    expect(sent[0].init.headers).toEqual({ authorization: 'tok' });
    expect(bodyText(sent[1].init)).toBe('name=n&account_index=2&expiry=9&sub_account_access=false');
  });

  it('lets an override replace the body and headers, also as a function of the built request', async () => {
    const { sent, configuration } = recordingConfig(() => Response.json({ code: 200 }));
    const form = new FormData();
    form.append('account_index', '2');
    await new AccountApi(configuration).changeAccountTier({ account_index: 2, new_tier: 'premium' }, async ({ init, context }) => ({
      body: form,
      headers: { ...(init.headers as object), 'x-path': context.path },
    }));
    expect(sent[0].init.body).toBe(form);
    expect(sent[0].init.headers).toEqual({ 'x-path': '/api/v1/changeAccountTier' });
    expect(sent[0].init.method).toBe('POST');
  });
});

describe('middleware pipeline', () => {
  it('runs pre hooks in order; one that returns nothing changes nothing, one that returns a URL changes it for the rest', async () => {
    const seen: string[] = [];
    const { sent, configuration } = recordingConfig(
      () => Response.json({ code: 200, options: [] }),
      [
        { pre: async ({ url }) => void seen.push(`a:${url}`) },
        { pre: async ({ url, init }) => ({ url: url + '?x=1', init }) },
        { pre: async ({ url }) => void seen.push(`c:${url}`) },
      ],
    );
    await new AccountApi(configuration).leaseOptions();
    expect(seen).toEqual([`a:${BASE}/api/v1/leaseOptions`, `c:${BASE}/api/v1/leaseOptions?x=1`]);
    expect(sent[0].url).toBe(`${BASE}/api/v1/leaseOptions?x=1`);
  });

  it('passes an error answer through every post hook, each reading its own copy, before failing', async () => {
    const bodies: unknown[] = [];
    const { configuration } = recordingConfig(
      () => Response.json({ code: 21100, message: 'nope' }, { status: 404 }),
      [
        { post: async ({ response }) => void bodies.push(await response.json()) },
        { post: async ({ response }) => void bodies.push(await response.json()) },
      ],
    );
    const error = await new AccountApi(configuration).leaseOptions().catch((e: unknown) => e);
    expect(bodies).toEqual([
      { code: 21100, message: 'nope' },
      { code: 21100, message: 'nope' },
    ]);
    expect(error).toBeInstanceOf(ResponseError);
    expect(error).toMatchObject({ name: 'ResponseError', message: 'Response returned an error code' });
    expect((error as ResponseError).response.status).toBe(404);
    expect(await readErrorBody(error)).toEqual({ code: 21100, message: 'nope' });
    // A second reader still gets the body.
    expect(await readErrorBody(error)).toEqual({ code: 21100, message: 'nope' });
  });

  it('uses a response a post hook returns in place of the answer', async () => {
    const { configuration } = recordingConfig(
      () => new Response('down', { status: 503 }),
      [{ post: async () => Response.json({ code: 200, seconds: 5 }) }],
    );
    await expect(new InfoApi(configuration).withdrawalDelay()).resolves.toEqual({ seconds: 5 });
  });

  it('wraps a transport failure in FetchError unless an onError hook supplies an answer', async () => {
    const cause = new TypeError('Failed to fetch');
    const failing = (middleware: Middleware[]) =>
      new ApiConfiguration({ basePath: BASE, middleware, fetchApi: () => Promise.reject(cause) });

    const error = await new AccountApi(failing([])).leaseOptions().catch((e: unknown) => e);
    expect(error).toBeInstanceOf(FetchError);
    expect(error).toMatchObject({
      name: 'FetchError',
      cause,
      message: 'The request failed and the interceptors did not return an alternative response',
    });

    const rescued = failing([
      { onError: async ({ error }) => Response.json({ code: 200, options: [], seen: String(error) }) },
      { onError: async ({ response }) => void expect(await response?.json()).toMatchObject({ code: 200 }) },
    ]);
    await expect(new AccountApi(rescued).leaseOptions()).resolves.toEqual({ code: 200, options: [] });

    const odd = new ApiConfiguration({ basePath: BASE, fetchApi: () => Promise.reject('plain text') });
    await expect(new AccountApi(odd).leaseOptions()).rejects.toBe('plain text');
  });

  it('copies on withMiddleware and clone, and sees a replaced configuration at the next call', async () => {
    const { sent, configuration } = recordingConfig(() => Response.json({ code: 200, options: [] }));
    const calls: string[] = [];
    const base = new AccountApi(configuration);
    const extended = base.withPreMiddleware(async () => void calls.push('pre')).withPostMiddleware(async () => void calls.push('post'));
    expect(extended).toBeInstanceOf(AccountApi);
    await base.leaseOptions();
    expect(calls).toEqual([]);
    await extended.leaseOptions();
    expect(calls).toEqual(['pre', 'post']);
    expect(base.clone()).not.toBe(base);

    configuration.config = { basePath: 'https://other.test', fetchApi: configuration.fetchApi };
    await base.leaseOptions();
    expect(sent.at(-1)?.url).toBe('https://other.test/api/v1/leaseOptions');
  });

  it('readErrorBody passes on anything that is not an error answer', async () => {
    const other = new Error('boom');
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(readErrorBody(other)).rejects.toBe(other);
  });

  it.each([
    ['not JSON', '<html>bad gateway</html>'],
    ['JSON null', 'null'],
  ])('readErrorBody passes on an error answer whose body is %s', async (_name, body) => {
    const error = new ResponseError(new Response(body, { status: 502 }));
    await expect(readErrorBody(error)).rejects.toBe(error);
  });
});

describe('isJsonMime', () => {
  const client = new ApiClientBase();
  it.each([
    ['application/json', true],
    ['Application/JSON; charset=utf-8', true],
    ['application/vnd.api+json', true],
    ['application/problem+json \t; x=1', true],
    ['text/plain', false],
    ['application/jsonp', false],
    ['application/x-www-form-urlencoded', false],
    ['', false],
    [undefined, false],
  ])('%j -> %s', (mime, expected) => expect(client.isJsonMime(mime)).toBe(expected));
});

describe('query encoder', () => {
  it.each([
    [{ a: 1, b: 'x y' }, 'a=1&b=x%20y'],
    [{ list: [1, 'a,b'] }, 'list=1&list=a%2Cb'],
    [{ list: [] }, 'list='],
    [{ set: new Set(['p', 'q']) }, 'set=p&set=q'],
    [{ at: new Date(Date.UTC(2024, 0, 2, 3, 4, 5, 6)) }, 'at=2024-01-02T03%3A04%3A05.006Z'],
    [{ o: { m: 1, n: { k: true } } }, 'o%5Bm%5D=1&o%5Bn%5D%5Bk%5D=true'],
    [{ keep: "-_.!~*'()", empty: {} }, "keep=-_.!~*'()"],
  ])('%j -> %s', (input, expected) => expect(encodeQuery(input)).toBe(expected));
});
