// The outside deposit checkout's hosted service: the devnet checkout kit (devnet/checkout) opens a
// checkout here with the route the client gave it, and the service pays the route's recipient the
// way the real one does once the user has paid it from elsewhere: USDC into the rollup's main
// contract on the local chain, which the local exchange then credits to the recipient's account.
// The service's own liquidity is anvil's first dev account (unlocked on the local chain, the
// contracts' operator), which mints the stand-in USDC it deposits.
//
//   POST /checkout/sessions          {apiKey, route, user}          -> {id}, or 451 {blockedReason}
//   POST /checkout/sessions/<id>/pay {amountUsd, sourceChainId}      -> the deposit record
//   GET  /checkout/deposits?apiKey=…&user=…&size=N                  -> the user's last N deposits
//
// Deposits are "PENDING_RECEIVAL" from the payment until the exchange has executed the deposit,
// then "COMPLETED"; the state is read from the exchange on each listing.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { randomBytes } from 'node:crypto';
import { badRequest, boundedLog, json, jsonBody, notFound } from './http.mjs';

/** The devnet client's kit key (web/.env.devnet, web/.env.e2e: `VITE_CHECKOUT_KIT_KEY`). */
export const CHECKOUT_KIT_KEY = 'devnet0checkout0kit0key00000000000000000';
export const CHECKOUT_CHAIN_ID = '3586256';
const USDC_ASSET_INDEX = 3;
const USDC_DECIMALS = 6;
/** One checkout pays at most this many dollars: the devnet's liquidity is not a tap. */
export const MAX_CHECKOUT_USD = 100_000;
const ZERO_ADDRESS = '0x0000000000000000000000000000000000000000';
const BLOCK_REASONS = new Set(['fullGeoblock', 'semiGeoblock', 'kyc']);

// viem (the front end's own dependency) encodes the three contract calls; loaded on first use.
const webRequire = createRequire(join(dirname(fileURLToPath(import.meta.url)), '../../web/package.json'));
let viemLoaded;
const viem = () => (viemLoaded ??= import(webRequire.resolve('viem')));
const ABI = [
  { type: 'function', name: 'mint', stateMutability: 'nonpayable', inputs: [{ name: 'to', type: 'address' }, { name: 'amount', type: 'uint256' }], outputs: [] },
  { type: 'function', name: 'approve', stateMutability: 'nonpayable', inputs: [{ name: 'spender', type: 'address' }, { name: 'amount', type: 'uint256' }], outputs: [{ type: 'bool' }] },
  {
    type: 'function',
    name: 'deposit',
    stateMutability: 'payable',
    inputs: [{ name: 'to', type: 'address' }, { name: 'assetIndex', type: 'uint16' }, { name: 'routeType', type: 'uint8' }, { name: 'amount', type: 'uint256' }],
    outputs: [],
  },
];

const isAddress = (v) => typeof v === 'string' && /^0x[0-9a-fA-F]{40}$/.test(v);

/** `exchange`: the local exchange's REST origin; `rpc`: the local chain's JSON-RPC address. */
export function checkout({ exchange = '', rpc = '', apiKey = CHECKOUT_KIT_KEY, now = () => Date.now() } = {}) {
  const deposits = boundedLog(1000);
  const sessions = new Map();
  const opened = boundedLog();
  let refused = 0;
  let blockNext = '';
  let failNext = 0;

  async function exchangeGet(path) {
    if (!exchange) throw json(503, { error: 'the service knows no exchange (--exchange)' });
    const response = await fetch(`${exchange}${path}`);
    const body = await response.json().catch(() => ({}));
    return { ok: response.ok, body };
  }

  let rpcId = 0;
  async function rpcCall(method, params = []) {
    if (!rpc) throw json(503, { error: 'the service knows no chain (--l1-rpc)' });
    const response = await fetch(rpc, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ jsonrpc: '2.0', id: ++rpcId, method, params }) });
    const body = await response.json();
    if (body.error) throw json(502, { error: `the chain refused ${method}: ${body.error.message}` });
    return body.result;
  }

  async function send(from, to, data) {
    const hash = await rpcCall('eth_sendTransaction', [{ from, to, data }]);
    for (let i = 0; i < 50; i++) {
      const receipt = await rpcCall('eth_getTransactionReceipt', [hash]);
      if (receipt) {
        if (receipt.status !== '0x1') throw json(502, { error: `the chain reverted ${hash}` });
        return hash;
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    throw json(504, { error: `no receipt for ${hash}` });
  }

  /** The Ethereum address that receives a route's deposit: a wallet, or the owner of an account index. */
  async function recipientAddress(route) {
    if (route.targetChain === '1') {
      if (!isAddress(route.customRecipient)) throw badRequest('a route to Ethereum names a wallet address as recipient');
      return route.customRecipient;
    }
    if (route.targetChain !== CHECKOUT_CHAIN_ID) throw badRequest(`unknown target chain ${route.targetChain}`);
    if (!/^\d+$/.test(String(route.customRecipient ?? ''))) throw badRequest('a route to the rollup names an account index as recipient');
    const { ok, body } = await exchangeGet(`/api/v1/account?by=index&value=${route.customRecipient}`);
    const address = body?.accounts?.[0]?.l1_address;
    if (!ok || !isAddress(address)) throw badRequest(`no account ${route.customRecipient}`);
    return address;
  }

  async function deposit(recipient, baseUnits) {
    const { body } = await exchangeGet('/api/v1/layer1BasicInfo');
    const contracts = Object.fromEntries((body?.contract_addresses ?? body?.l1_providers ?? []).map((c) => [c.name, c.address]));
    const zk = contracts.ZkQuorlinContract;
    const usdc = contracts.USDCContract;
    if (!isAddress(zk) || !isAddress(usdc)) throw json(503, { error: 'the exchange follows no local chain' });
    const [operator] = await rpcCall('eth_accounts');
    const { encodeFunctionData } = await viem();
    const call = (functionName, args) => encodeFunctionData({ abi: ABI, functionName, args });
    await send(operator, usdc, call('mint', [operator, baseUnits]));
    await send(operator, usdc, call('approve', [zk, baseUnits]));
    return send(operator, zk, call('deposit', [recipient, USDC_ASSET_INDEX, 0, baseUnits]));
  }

  /** Opens a checkout for a route: the route is recorded, the payment comes later. */
  function open(request) {
    const body = jsonBody(request);
    if (body.apiKey !== apiKey) {
      refused += 1;
      return json(401, { error: 'unknown kit key' });
    }
    if (blockNext) {
      const blockedReason = blockNext;
      blockNext = '';
      return json(451, { blockedReason });
    }
    if (failNext > 0) {
      failNext -= 1;
      return json(503, { error: 'the checkout service is unavailable' });
    }
    const route = body.route;
    if (!route || typeof route !== 'object') throw badRequest('a checkout needs a route');
    const session = { id: randomBytes(12).toString('hex'), route, user: String(body.user ?? '').toLowerCase() };
    sessions.set(session.id, session);
    // The oldest session makes room: nobody keeps a thousand checkouts open.
    if (sessions.size > 1000) sessions.delete(sessions.keys().next().value);
    opened.add({ id: session.id, route, user: session.user });
    return json(200, { id: session.id });
  }

  async function pay(request, id) {
    const session = sessions.get(id);
    if (!session) return notFound(`checkout ${id}`);
    const body = jsonBody(request);
    const { route } = session;
    const amountUsd = Number(body.amountUsd);
    const minimum = Number(route.minimumUsd ?? 0);
    if (!Number.isFinite(amountUsd) || amountUsd <= 0 || amountUsd < minimum || amountUsd > MAX_CHECKOUT_USD) {
      throw badRequest(`the amount must be from ${minimum} to ${MAX_CHECKOUT_USD} dollars`);
    }
    const usdcTarget = route.targetChain === '1' ? String(route.usdcOnEthereum ?? '') : ZERO_ADDRESS;
    if (typeof route.targetAsset !== 'string' || route.targetAsset.toLowerCase() !== usdcTarget.toLowerCase()) {
      throw badRequest('the devnet checkout delivers USDC only');
    }
    // One payment per checkout, as the kit's own checkouts are.
    sessions.delete(id);
    const recipient = await recipientAddress(route);
    const baseUnits = BigInt(Math.round(amountUsd * 10 ** USDC_DECIMALS));
    const hash = await deposit(recipient, baseUnits);
    const record = {
      id,
      user: session.user,
      state: 'PENDING_RECEIVAL',
      updatedTimeMs: now(),
      fromChainId: String(body.sourceChainId ?? '1'),
      toChainId: route.targetChain,
      toTokenAddress: route.targetAsset,
      toAmountBaseUnit: baseUnits.toString(),
      hash,
    };
    deposits.add(record);
    return json(200, view(record));
  }

  const view = ({ user: _user, hash: _hash, at: _at, ...record }) => record;

  /** A pending deposit is complete once the exchange has executed the rollup transaction of its payment. */
  async function settle(record) {
    if (record.state !== 'PENDING_RECEIVAL') return;
    const { ok, body } = await exchangeGet(`/api/v1/txFromL1TxHash?hash=${record.hash}`);
    if (ok && Number(body?.status) >= 2) {
      record.state = 'COMPLETED';
      record.updatedTimeMs = now();
    }
  }

  async function list(request) {
    if (request.query.get('apiKey') !== apiKey) {
      refused += 1;
      return json(401, { error: 'unknown kit key' });
    }
    const user = String(request.query.get('user') ?? '').toLowerCase();
    const size = Math.min(Math.max(Number(request.query.get('size')) || 10, 1), 50);
    // The log keeps the records themselves, so settling one changes it for every later listing.
    const mine = deposits.list().filter((d) => d.user === user).reverse().slice(0, size);
    await Promise.all(mine.map(settle));
    return json(200, { deposits: mine.map(view) });
  }

  const state = () => ({ opened: opened.list(), deposits: deposits.list(), refused, blockNext, failNext });

  return {
    name: 'checkout',
    handle(request) {
      if (request.method === 'POST' && request.path === '/sessions') return open(request);
      const paying = /^\/sessions\/([0-9a-f]{24})\/pay$/.exec(request.path);
      if (request.method === 'POST' && paying) return pay(request, paying[1]);
      if (request.method === 'GET' && request.path === '/deposits') return list(request);
      return notFound(`route ${request.method} ${request.path}`);
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, state());
      if (request.method === 'POST' && request.path === '/block') {
        const { reason } = jsonBody(request);
        if (!BLOCK_REASONS.has(reason)) throw badRequest(`reason must be one of ${[...BLOCK_REASONS].join(', ')}`);
        blockNext = reason;
        return json(200, state());
      }
      if (request.method === 'POST' && request.path === '/fail') {
        const { times = 1 } = jsonBody(request);
        if (!Number.isInteger(times) || times < 0 || times > 100) throw badRequest('times must be 0 to 100');
        failNext = times;
        return json(200, state());
      }
      return notFound(`command ${request.path}`);
    },
    state,
    reset() {
      deposits.clear();
      sessions.clear();
      opened.clear();
      refused = 0;
      blockNext = '';
      failNext = 0;
    },
  };
}
