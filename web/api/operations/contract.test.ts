// Every operation, called with its required parameters, against a recording loopback server.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { API_GROUPS } from '../../core/init/apiRegistry';
import { modelSchemas } from '../models/modelSchemas';
import { operationTable } from './operationTable';
import { apiConfiguration, createApiClients, exchangeRequestMiddleware, exchangeResponseMiddleware, geoApi } from '../setup/clients';

// name, method, path, query, form body
const EXPECTED: [string, string, string, string, string][] = [
  ['accountTxs', 'GET', '/api/v1/accountTxs', 'limit=10&by=index&value=7', ''],
  ['blockTxs', 'GET', '/api/v1/blockTxs', 'by=index&value=7', ''],
  ['depositHistory', 'GET', '/api/v1/deposit/history', 'account_index=7&l1_address=0xabc', ''],
  ['nextNonce', 'GET', '/api/v1/nextNonce', 'account_index=7&api_key_index=3', ''],
  ['sendTx', 'POST', '/api/v1/sendTx', '', 'tx_type=14&tx_info=%7B%22AccountIndex%22%3A7%7D'],
  ['sendTxBatch', 'POST', '/api/v1/sendTxBatch', '', 'tx_types=%5B14%5D&tx_infos=%5B%22%7B%7D%22%5D'],
  [
    'setAccountMetadata',
    'POST',
    '/api/v1/setAccountMetadata',
    '',
    'master_account_index=v-master_account_index&target_account_index=v-target_account_index&api_key_index=3&metadata=v-metadata',
  ],
  ['transferHistory', 'GET', '/api/v1/transfer/history', 'account_index=7', ''],
  ['tx', 'GET', '/api/v1/tx', 'by=index&value=7', ''],
  ['txFromL1TxHash', 'GET', '/api/v1/txFromL1TxHash', 'hash=v-hash', ''],
  ['txs', 'GET', '/api/v1/txs', 'limit=10', ''],
  ['withdrawHistory', 'GET', '/api/v1/withdraw/history', 'account_index=7', ''],
  ['account', 'GET', '/api/v1/account', 'by=index&value=7', ''],
  ['accountLimits', 'GET', '/api/v1/accountLimits', 'account_index=7', ''],
  ['accountMetadata', 'GET', '/api/v1/accountMetadata', 'by=index&value=7', ''],
  ['accountsByL1Address', 'GET', '/api/v1/accountsByL1Address', 'l1_address=0xabc', ''],
  ['apikeys', 'GET', '/api/v1/apikeys', 'account_index=7', ''],
  ['changeAccountTier', 'POST', '/api/v1/changeAccountTier', '', 'account_index=7&new_tier=v-new_tier'],
  ['faucet', 'GET', '/api/v1/faucet', 'l1_address=0xabc&do_l1_transfer=true', ''],
  ['getMakerOnlyApiKeys', 'GET', '/api/v1/getMakerOnlyApiKeys', 'account_index=7', ''],
  ['isWhitelisted', 'GET', '/api/v1/isWhitelisted', 'l1_address=0xabc', ''],
  ['l1Metadata', 'GET', '/api/v1/l1Metadata', 'l1_address=0xabc', ''],
  ['setMakerOnlyApiKeys', 'POST', '/api/v1/setMakerOnlyApiKeys', '', 'account_index=7&api_key_indexes=v-api_key_indexes'],
  ['tokens', 'GET', '/api/v1/tokens', 'account_index=7', ''],
  ['tokensCreate', 'POST', '/api/v1/tokens/create', '', 'name=v-name&account_index=7&expiry=v-expiry&sub_account_access=false'],
  ['tokensRevoke', 'POST', '/api/v1/tokens/revoke', '', 'token_id=v-token_id&account_index=7'],
  ['airdrop', 'GET', '/api/v1/airdrop', 'l1_address=0xabc', ''],
  ['airdropCreate', 'POST', '/api/v1/airdrop/create', '', 'l1_address=0xabc&allocations=v-allocations&signature=v-signature'],
  [
    'equityHistoryPnl',
    'GET',
    '/api/v1/equity_history/pnl',
    'by=index&value=7&resolution=1h&start_timestamp=1000&end_timestamp=2000&count_back=0',
    '',
  ],
  ['leaderboard', 'GET', '/api/v1/leaderboard', 'type=v-type', ''],
  ['leaseOptions', 'GET', '/api/v1/leaseOptions', '', ''],
  ['leases', 'GET', '/api/v1/leases', 'account_index=7', ''],
  ['liquidations', 'GET', '/api/v1/liquidations', 'account_index=7&limit=10', ''],
  [
    'qrnLease',
    'POST',
    '/api/v1/qrnLease',
    '',
    'tx_info=%7B%22AccountIndex%22%3A7%7D&lease_amount=v-lease_amount&duration_days=v-duration_days',
  ],
  ['partnerStats', 'GET', '/api/v1/partnerStats', 'account_index=7', ''],
  ['pnl', 'GET', '/api/v1/pnl', 'by=index&value=7&resolution=1h&start_timestamp=1000&end_timestamp=2000&count_back=0', ''],
  ['positionFunding', 'GET', '/api/v1/positionFunding', 'account_index=7&limit=10', ''],
  ['publicPoolsMetadata', 'GET', '/api/v1/publicPoolsMetadata', 'index=0&limit=10', ''],
  ['rfqCreate', 'POST', '/api/v1/rfq/create', '', 'market_index=v-market_index&direction=v-direction'],
  ['rfqGet', 'GET', '/api/v1/rfq/get', 'rfq_id=v-rfq_id', ''],
  ['rfqList', 'GET', '/api/v1/rfq/list', '', ''],
  ['rfqRespond', 'POST', '/api/v1/rfq/respond', '', 'rfq_id=v-rfq_id&status=v-status'],
  ['rfqUpdate', 'POST', '/api/v1/rfq/update', '', 'rfq_id=v-rfq_id&status=v-status'],
  ['_export', 'GET', '/api/v1/export', 'type=v-type', ''],
  ['accountActiveOrders', 'GET', '/api/v1/accountActiveOrders', 'account_index=7', ''],
  ['accountInactiveOrders', 'GET', '/api/v1/accountInactiveOrders', 'account_index=7&limit=10', ''],
  ['assetDetails', 'GET', '/api/v1/assetDetails', '', ''],
  ['exchangeMetrics', 'GET', '/api/v1/exchangeMetrics', 'period=v-period&kind=v-kind', ''],
  ['exchangeStats', 'GET', '/api/v1/exchangeStats', '', ''],
  ['executeStats', 'GET', '/api/v1/executeStats', 'period=v-period', ''],
  ['marketMetrics', 'GET', '/api/v1/marketMetrics', 'timestamp=v-timestamp&kind=v-kind', ''],
  ['orderBookDetails', 'GET', '/api/v1/orderBookDetails', '', ''],
  ['orderBookOrders', 'GET', '/api/v1/orderBookOrders', 'market_id=1&limit=10', ''],
  ['orderBooks', 'GET', '/api/v1/orderBooks', '', ''],
  ['recentTrades', 'GET', '/api/v1/recentTrades', 'market_id=1&limit=10', ''],
  ['trades', 'GET', '/api/v1/trades', 'sort_by=v-sort_by&limit=10', ''],
  ['candles', 'GET', '/api/v1/candles', 'market_id=1&resolution=1h&start_timestamp=1000&end_timestamp=2000&count_back=0&optimize=true', ''],
  [
    'candlesticks',
    'GET',
    '/api/v1/candlesticks',
    'market_id=1&resolution=1h&start_timestamp=1000&end_timestamp=2000&count_back=0&optimize=true',
    '',
  ],
  ['fundings', 'GET', '/api/v1/fundings', 'market_id=1&resolution=1h&start_timestamp=1000&end_timestamp=2000&count_back=0', ''],
  [
    'markPriceCandles',
    'GET',
    '/api/v1/markPriceCandles',
    'market_id=1&resolution=1h&start_timestamp=1000&end_timestamp=2000&count_back=0&optimize=true',
    '',
  ],
  ['fundingRates', 'GET', '/api/v1/funding-rates', '', ''],
  ['bridges', 'GET', '/api/v1/bridges', 'l1_address=0xabc', ''],
  ['bridgesIsNextBridgeFast', 'GET', '/api/v1/bridges/isNextBridgeFast', 'l1_address=0xabc', ''],
  ['createIntentAddress', 'POST', '/api/v1/createIntentAddress', '', 'chain_id=v-chain_id&from_addr=v-from_addr&amount=v-amount'],
  ['depositLatest', 'GET', '/api/v1/deposit/latest', 'l1_address=0xabc', ''],
  ['depositNetworks', 'GET', '/api/v1/deposit/networks', '', ''],
  ['fastbridgeInfo', 'GET', '/api/v1/fastbridge/info', '', ''],
  ['fastwithdraw', 'POST', '/api/v1/fastwithdraw', '', 'tx_info=%7B%22AccountIndex%22%3A7%7D&to_address=v-to_address'],
  ['fastwithdrawInfo', 'GET', '/api/v1/fastwithdraw/info', 'account_index=7', ''],
  ['layer1BasicInfo', 'GET', '/api/v1/layer1BasicInfo', '', ''],
  ['rollingInfo', 'GET', '/api/v1/rollingInfo', 'symbol=v-symbol', ''],
  ['syntheticSpotInfo', 'GET', '/api/v1/syntheticSpotInfo', 'symbol=v-symbol', ''],
  ['systemConfig', 'GET', '/api/v1/systemConfig', '', ''],
  ['transferFeeInfo', 'GET', '/api/v1/transferFeeInfo', 'account_index=7', ''],
  ['withdrawalDelay', 'GET', '/api/v1/withdrawalDelay', '', ''],
  ['referralCreate', 'POST', '/api/v1/referral/create', '', 'account_index=7'],
  ['referralGet', 'GET', '/api/v1/referral/get', 'account_index=7', ''],
  ['referralKickbackUpdate', 'POST', '/api/v1/referral/kickback/update', '', 'account_index=7&kickback_percentage=v-kickback_percentage'],
  ['referralPoints', 'GET', '/api/v1/referral/points', 'account_index=7', ''],
  ['referralUpdate', 'POST', '/api/v1/referral/update', '', 'account_index=7&new_referral_code=v-new_referral_code'],
  ['referralUse', 'POST', '/api/v1/referral/use', '', 'l1_address=0xabc&referral_code=v-referral_code&x=v-x'],
  ['referralUserReferrals', 'GET', '/api/v1/referral/userReferrals', 'l1_address=0xabc', ''],
  ['announcement', 'GET', '/api/v1/announcement', '', ''],
  ['notificationAck', 'POST', '/api/v1/notification/ack', '', 'account_index=7'],
  ['geoLocation', 'GET', '/api/v1/geoLocation', '', ''],
  ['info', 'GET', '/info', '', ''],
  ['status', 'GET', '/', '', ''],
  ['tokenlist', 'GET', '/api/v1/tokenlist', '', ''],
];

const VALUES: Record<string, string | number | boolean> = {
  account_index: 7,
  api_key_index: 3,
  limit: 10,
  by: 'index',
  value: '7',
  tx_type: 14,
  tx_info: '{"AccountIndex":7}',
  tx_types: '[14]',
  tx_infos: '["{}"]',
  l1_address: '0xabc',
  sub_account_access: false,
  do_l1_transfer: true,
  count_back: 0,
  resolution: '1h',
  market_id: 1,
  start_timestamp: 1000,
  end_timestamp: 2000,
  index: 0,
};

// Any answer must carry the required model lists; one body holding every such list serves all.
const answerBody = { code: 200 } as Record<string, unknown>;
for (const fields of Object.values(modelSchemas)) {
  for (const [field, code] of Object.entries(fields as Record<string, string>)) {
    if (code.startsWith('@') && code.endsWith('[]')) answerBody[field] = [];
  }
}

interface Recorded {
  method: string;
  url: string;
  contentType?: string;
  body: string;
}
const recorded: Recorded[] = [];

async function readBody(request: IncomingMessage): Promise<string> {
  const chunks: Buffer[] = [];
  for await (const chunk of request) chunks.push(chunk as Buffer);
  return Buffer.concat(chunks).toString();
}

const record = async (request: IncomingMessage, response: ServerResponse) => {
  recorded.push({
    method: request.method ?? '',
    url: request.url ?? '',
    contentType: request.headers['content-type'],
    body: await readBody(request),
  });
  response.writeHead(200, { 'content-type': 'application/json' });
  response.end(JSON.stringify(answerBody));
};
const server = createServer((request, response) => {
  record(request, response).catch((error: unknown) => response.writeHead(500).end(String(error)));
});

beforeAll(async () => {
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.unref();
  const { port } = server.address() as AddressInfo;
  apiConfiguration.config = {
    basePath: `http://127.0.0.1:${port}`,
    middleware: [exchangeRequestMiddleware, exchangeResponseMiddleware],
  };
});
afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));

const clients: Record<string, unknown> = { ...createApiClients(), geoApi };

it('covers each operation of the table exactly once, through the groups start-up registers', () => {
  expect(EXPECTED.map(([name]) => name).sort()).toEqual(Object.keys(operationTable).sort());
  expect(Object.keys(createApiClients()).sort()).toEqual([...API_GROUPS].sort());
});

it.each(EXPECTED)('%s sends %s %s ?%s with body %s', async (name, method, path, query, body) => {
  const entry = operationTable[name as keyof typeof operationTable];
  const group = clients[entry.group] as Record<string, (...args: unknown[]) => Promise<unknown>>;
  const params = Object.fromEntries(
    entry.params.filter(([, , required]) => required).map(([param]) => [param, VALUES[param] ?? `v-${param}`]),
  );

  recorded.length = 0;
  const result = name === 'info' || name === 'status' ? await group[name]() : await group[name](params);

  expect(result).toMatchObject({});
  expect(recorded).toHaveLength(1);
  const [sent] = recorded;
  const [sentPath, sentQuery = ''] = sent.url.split('?');
  expect({ method: sent.method, path: sentPath, query: sentQuery, body: sent.body }).toEqual({ method, path, query, body });
  if (method === 'POST') expect(sent.contentType).toMatch(/^application\/x-www-form-urlencoded/);
});
