// The explorer client against a recording server: the requests it makes and how it reads the answers.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { ApiConfiguration } from '../runtime/configuration';
import {
  ExplorerAccountsApi,
  ExplorerBatchesApi,
  ExplorerBlocksApi,
  ExplorerLogsApi,
  ExplorerMarketsApi,
  ExplorerSearchApi,
  ExplorerTotalApi,
} from './apis';

const requests: string[] = [];
let answer: { status: number; body: string } = { status: 200, body: '{}' };
let server: Server;
let config: ApiConfiguration;

beforeAll(async () => {
  server = createServer((req, res) => {
    requests.push(req.url ?? '');
    res.writeHead(answer.status, { 'content-type': 'application/json' });
    res.end(answer.body);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  config = new ApiConfiguration({ basePath: `http://127.0.0.1:${(server.address() as AddressInfo).port}/api` });
});
afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));
beforeEach(() => {
  requests.length = 0;
  answer = { status: 200, body: '{}' };
});
const respond = (body: unknown, status = 200) => (answer = { status, body: JSON.stringify(body) });

const api = () => ({
  accounts: new ExplorerAccountsApi(config),
  batches: new ExplorerBatchesApi(config),
  blocks: new ExplorerBlocksApi(config),
  logs: new ExplorerLogsApi(config),
  markets: new ExplorerMarketsApi(config),
  search: new ExplorerSearchApi(config),
  total: new ExplorerTotalApi(config),
});

const details = { commit_tx_hash: '0xc', execute_tx_hash: '', verify_tx_hash: '0xv' };
const log = {
  hash: 'ab',
  pubdata: { trade_pubdata: { market_index: 0, price: '1', extra: 1 } },
  pubdata_type: 'Trade',
  status: 'committed',
  time: 5,
  tx_type: 'L2CreateOrder',
};
const block = {
  batch_details: details,
  batch_number: 2,
  batch_status: 'verified',
  batch_status_time: 9,
  block_number: 7,
  logs: [log],
  markets: [{ index_price: '1.5', last_funding_rate: '0.0012', market_index: 0, market_price: '1.6', open_interest: '10' }],
  total_transactions: 1,
};
const batch = {
  batch_details: details,
  batch_number: 2,
  blocks: [{ block_number: 7, total_transactions: 1, updated_at: 3 }],
  status_changes: [{ batch_status: 'committed', hash: '0xc', updated_at: 3 }],
  updated_at: 3,
};

describe('each operation asks for its path and reads its model', () => {
  test.each([
    ['total', (a: ReturnType<typeof api>) => a.total.totalGet(), '/api/total', { accounts: 1, batches: 2, blocks: 3, txs: 4 }],
    [
      'recent batches',
      (a) => a.batches.batchesGet(),
      '/api/batches',
      [{ batch_details: details, batch_number: 1, batch_size: 4, batch_status: null, updated_at: 1 }],
    ],
    ['one batch', (a) => a.batches.batchesBatchIdGet({ batchId: 2 }), '/api/batches/2', batch],
    [
      'recent blocks',
      (a) => a.blocks.blocksGet(),
      '/api/blocks',
      [{ batch_details: details, batch_status: 'executed', block_height: 7, block_size: 1, updated_at: 1 }],
    ],
    ['block 0 is sent', (a) => a.blocks.blocksBlockIdGet({ blockId: 0 }), '/api/blocks/0', block],
    ['a log', (a) => a.logs.logsHashGet({ hash: 'ab' }), '/api/logs/ab', { batch_number: 2, block_number: 7, ...log }],
    ['markets', (a) => a.markets.marketsGet(), '/api/markets', [{ market_index: 0, symbol: 'ETH' }]],
    [
      'market logs with paging',
      (a) => a.markets.marketsSymbolLogsGet({ symbol: 'ETH/USDC', limit: 5, offset: 10 }),
      '/api/markets/ETH%2FUSDC/logs?limit=5&offset=10',
      [{ hash: 'ab', pubdata: {}, pubdata_type: 'Trade', time: 1, tx_type: 'x' }],
    ],
    ['search encodes the text', (a) => a.search.searchGet({ q: 'a b/#' }), '/api/search?q=a%20b%2F%23', [{ batch, type: 'batch' }]],
    [
      'account assets',
      (a) => a.accounts.accountsParamAssetsGet({ param: 5 }),
      '/api/accounts/5/assets',
      { assets: { '3': { asset_id: 3, balance: '1', locked_balance: '0', symbol: 'USDC' } } },
    ],
    [
      'an address is sent as given',
      (a) => a.accounts.accountsParamPositionsGet({ param: '0xAbC' }),
      '/api/accounts/0xAbC/positions',
      { positions: { '0': { entry_price: '1', market_index: 0, pnl: '0', side: 'long', size: '1' } } },
    ],
    [
      'account logs of two kinds',
      (a) => a.accounts.accountsParamLogsGet({ param: 5, pub_data_type: ['Trade', 'TradeWithFunding'], limit: 20, offset: 0 }),
      '/api/accounts/5/logs?pub_data_type=Trade%2CTradeWithFunding&limit=20&offset=0',
      [log],
    ],
    [
      'account logs of no kind',
      (a) => a.accounts.accountsParamLogsGet({ param: 5, pub_data_type: [], limit: 20, offset: 0 }),
      '/api/accounts/5/logs?pub_data_type=&limit=20&offset=0',
      [],
    ],
    [
      'account logs of every kind',
      (a) => a.accounts.accountsParamLogsGet({ param: 5, limit: 20, offset: 0 }),
      '/api/accounts/5/logs?limit=20&offset=0',
      [],
    ],
  ] as Array<[string, (a: ReturnType<typeof api>) => Promise<unknown>, string, unknown]>)('%s', async (_, call, path, body) => {
    respond(body);
    const value = await call(api());
    expect(requests).toEqual([path]);
    // Fields outside the model are dropped; everything else comes back as sent.
    expect(JSON.stringify(value)).toBe(JSON.stringify(body).replace(',"extra":1', ''));
  });
});

describe('reading answers', () => {
  test('unknown fields are dropped, unknown values kept, and a null search part is left out', async () => {
    respond([
      { type: 'block', block: null, surprise: 1 },
      { type: 'mystery', log: { ...log, status: 'sideways', pubdata_type: 'Novel' } },
    ]);
    const results = await api().search.searchGet({ q: '1' });
    expect(results[0]).toEqual({ type: 'block' });
    expect('block' in results[0]).toBe(false);
    expect(results[1].log?.status).toBe('sideways');
    expect(results[1].log?.pubdata_type).toBe('Novel');
    expect(Object.keys(results[1].log?.pubdata ?? {})).toEqual(['trade_pubdata']);
  });

  test.each([
    ['a null total is null', (a: ReturnType<typeof api>) => a.total.totalGet(), null, null],
    [
      'a block without its batch details keeps the rest',
      (a) => a.blocks.blocksBlockIdGet({ blockId: 1 }),
      { ...block, batch_details: undefined },
      'batch_details' as const,
    ],
  ] as Array<[string, (a: ReturnType<typeof api>) => Promise<unknown>, unknown, unknown]>)('%s', async (_, call, body, expected) => {
    respond(body);
    const value = await call(api());
    if (expected === null) expect(value).toBeNull();
    else expect(value).not.toHaveProperty(expected as string);
  });

  test('a log that does not read drops out of its list, and the others stay', async () => {
    const bad = [
      'not a log',
      null,
      [log],
      { ...log, pubdata: 'text' },
      { ...log, pubdata: { trade_pubdata: 5 } },
      { ...log, pubdata: { l2_update_account_config_pubdata: { account_index: 1 } } }, // its required list is missing
    ];
    const hashes = (list: { hash?: unknown }[]) => list.map((l) => l.hash);
    respond([log, ...bad, { ...log, hash: 12 }]);
    expect(hashes(await api().accounts.accountsParamLogsGet({ param: 1, limit: 20, offset: 0 }))).toEqual(['ab', 12]);
    respond({ ...block, logs: [...bad, log] });
    expect(hashes((await api().blocks.blocksBlockIdGet({ blockId: 7 })).logs)).toEqual(['ab']);
    respond({ assets: { 1: { asset_id: 1, balance: '2' }, 2: 'oops' } });
    expect(Object.keys((await api().accounts.accountsParamAssetsGet({ param: 1 })).assets)).toEqual(['1']);
  });

  test.each([
    ['a null list', (a: ReturnType<typeof api>) => a.blocks.blocksGet(), null],
    ['a block without markets', (a) => a.blocks.blocksBlockIdGet({ blockId: 1 }), { ...block, markets: undefined }],
    ['a batch without status changes', (a) => a.batches.batchesBatchIdGet({ batchId: 1 }), { ...batch, status_changes: undefined }],
    ['assets without their map', (a) => a.accounts.accountsParamAssetsGet({ param: 1 }), {}],
  ] as Array<[string, (a: ReturnType<typeof api>) => Promise<unknown>, unknown]>)('%s fails the call', async (_, call, body) => {
    respond(body);
    await expect(call(api())).rejects.toThrow();
  });
});

describe('failures', () => {
  test('a missing required parameter names it and sends nothing', async () => {
    await expect(api().blocks.blocksBlockIdGet({ blockId: undefined })).rejects.toMatchObject({
      name: 'RequiredError',
      field: 'blockId',
      message: 'Required parameter "blockId" was null or undefined when calling blocksBlockIdGet().',
    });
    await expect(api().accounts.accountsParamLogsGet({ param: 1, limit: 20, offset: null })).rejects.toMatchObject({ field: 'offset' });
    expect(requests).toEqual([]);
  });

  test('a status outside 2xx is a ResponseError carrying the response', async () => {
    respond({ code: 404 }, 404);
    const error = await api()
      .batches.batchesBatchIdGet({ batchId: 9 })
      .catch((e: unknown) => e);
    expect(error).toMatchObject({ name: 'ResponseError', message: 'Response returned an error code' });
    expect((error as { response: Response }).response.status).toBe(404);
  });

  test('a refused connection is a FetchError with the cause', async () => {
    const closed = new ExplorerTotalApi(new ApiConfiguration({ basePath: 'http://127.0.0.1:1/api' }));
    const error = await closed.totalGet().catch((e: unknown) => e);
    expect(error).toMatchObject({ name: 'FetchError' });
    expect((error as { cause: unknown }).cause).toBeInstanceOf(Error);
  });
});
