// The wallet-login kit's hosted service: e-mail sign-in and the embedded wallets it keeps for the
// addresses that sign in. Each e-mail gets one Ethereum key, made from the OS random source on its
// first sign-in and kept in this process only: no answer, record or log line ever carries it. The
// page gets signatures, never the key.
//
//   POST /login/email   {environmentId, email, redirect?} -> {flowId}; the one-time code goes to the outbox
//   POST /login/verify  {flowId, code}                -> {token, email, address, kind}, or {location} for a redirect
//   GET  /login/authorize?environmentId&email&redirect_uri&state&code_challenge -> the hosted sign-in page
//   POST /login/token   {code, verifier}              -> {token, email, address, kind}: a redirect's code, once
//   POST /login/session {token}                       -> {email, address, kind}
//   POST /login/sign    {token, message | raw}        -> {signature} (personal_sign of text or hex bytes)
//   POST /login/signTypedData {token, typedData}      -> {signature} (eth_signTypedData_v4, the local chain's domain only)
//   POST /login/send    {token, transaction}          -> {hash}: signed here and sent on the local chain
//   POST /login/delete  {token}                       -> {}: the e-mail, its wallet and its key are forgotten
//   POST /login/upgrade {token}                       -> {email, address, kind}: the newest embedded kind
//   POST /login/logout  {token}                       -> {}
//
// In redirect mode (the kit on a phone) the e-mail sign-in runs on the service's own page, which
// sends the browser back to the page with a one-time code in the fragment; the kit trades it for a
// session with the verifier only it holds (S256), so a code seen in a log or history is useless.
//
// The outbox stands for the user's mailbox: only the control side reads it. The page asks for a
// transaction or a typed-data signature only after the trader confirmed it in the kit; the service
// still checks that it is for its own chain and the session's own wallet.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createHash, randomBytes, randomInt, timingSafeEqual } from 'node:crypto';
import { badRequest, boundedLog, isLoopbackOrigin, json, jsonBody, text } from './http.mjs';
import { authorizePage } from './loginPage.mjs';

/** The devnet client's kit environment id (web/.env.devnet, web/.env.e2e: `VITE_LOGIN_KIT_ENVIRONMENT_ID`). */
export const LOGIN_KIT_ENVIRONMENT_ID = 'devnet0login0kit0environment0000';
/** The kinds of embedded wallet, oldest first; a wallet of an older kind can be upgraded. */
export const WALLET_KINDS = ['embedded-v1', 'embedded-v2'];
const NEWEST_KIND = WALLET_KINDS.at(-1);
const CODE_TTL_MS = 10 * 60_000;
const CODE_ATTEMPTS = 5;
const SESSION_TTL_MS = 60 * 60_000;
const MAX_FLOWS = 1000;
const MAX_MESSAGE_BYTES = 16 * 1024;
const REDIRECT_CODE_TTL_MS = 2 * 60_000;
const CHALLENGE = /^[A-Za-z0-9_-]{43}$/;
const STATE = /^[A-Za-z0-9_-]{16,128}$/;
const EMAIL = /^[^\s@]{1,64}@[^\s@]{1,190}\.[^\s@]{2,}$/;

const webRequire = createRequire(join(dirname(fileURLToPath(import.meta.url)), '../../web/package.json'));
let accountsLoaded;
const viemAccounts = () => (accountsLoaded ??= import(webRequire.resolve('viem/accounts')));
let viemLoaded;
const viem = () => (viemLoaded ??= import(webRequire.resolve('viem')));
const HEX = /^0x[0-9a-fA-F]*$/;
const QUANTITY = /^0x[0-9a-fA-F]{1,64}$/;
const ADDRESS = /^0x[0-9a-fA-F]{40}$/;

const sameText = (a, b) => {
  const x = Buffer.from(String(a));
  const y = Buffer.from(String(b));
  return x.length === y.length && timingSafeEqual(x, y);
};

/** `rpc`: the local chain's JSON-RPC address, where the embedded wallets' transactions go. */
export function login({ environmentId = LOGIN_KIT_ENVIRONMENT_ID, rpc = '', now = () => Date.now() } = {}) {
  /** e-mail -> {account (viem local account), kind}; the account holds the key and never leaves. */
  const wallets = new Map();
  const flows = new Map();
  const sessions = new Map();
  /** One-time codes of finished redirect sign-ins: code -> {email, challenge, expires}. */
  const redirectCodes = new Map();
  const outbox = boundedLog();
  const signed = boundedLog();
  const sent = boundedLog();
  let refused = 0;
  let deleted = 0;
  let chain;
  let nextKind = NEWEST_KIND;

  async function walletFor(email) {
    let wallet = wallets.get(email);
    if (!wallet) {
      const { privateKeyToAccount } = await viemAccounts();
      wallet = { account: privateKeyToAccount(`0x${randomBytes(32).toString('hex')}`), kind: nextKind };
      wallets.set(email, wallet);
    }
    return wallet;
  }

  const view = (email, wallet) => ({ email, address: wallet.account.address, kind: wallet.kind });

  function session(body) {
    const token = String(body.token ?? '');
    const found = sessions.get(token);
    if (!found || found.expires <= now()) {
      sessions.delete(token);
      throw json(401, { error: 'not signed in' });
    }
    return found;
  }

  /**
   * Where a redirect sign-in may send the browser back to: a page of the environment's own origins
   * (the devnet's are loopback pages), never a page of somebody else's, with the kit's state and
   * challenge. Throws a 400 answer for anything else.
   */
  function redirectOf({ uri, state, challenge }) {
    let url;
    try {
      url = new URL(String(uri ?? ''));
    } catch {
      throw badRequest('redirect_uri is not an address');
    }
    if (!isLoopbackOrigin(url.origin) || url.username || url.password) throw badRequest('redirect_uri is not a page of this environment');
    if (!STATE.test(String(state ?? ''))) throw badRequest('state is missing or malformed');
    if (!CHALLENGE.test(String(challenge ?? ''))) throw badRequest('code_challenge must be an S256 challenge');
    url.hash = '';
    return { uri: url.href, state, challenge };
  }

  function knownEnvironment(id) {
    if (sameText(id ?? '', environmentId)) return true;
    refused += 1;
    return false;
  }

  function authorize(request) {
    const q = request.query;
    if (!knownEnvironment(q.get('environmentId'))) return json(401, { error: 'unknown environment' });
    redirectOf({ uri: q.get('redirect_uri'), state: q.get('state'), challenge: q.get('code_challenge') });
    const nonce = randomBytes(16).toString('base64');
    return text(200, authorizePage(nonce), 'text/html; charset=utf-8', {
      'content-security-policy': `default-src 'none'; script-src 'nonce-${nonce}'; style-src 'nonce-${nonce}'; connect-src 'self'; form-action 'none'; frame-ancestors 'none'; base-uri 'none'`,
      'referrer-policy': 'no-referrer',
      'x-content-type-options': 'nosniff',
    });
  }

  function start(request) {
    const body = jsonBody(request);
    if (!knownEnvironment(body.environmentId)) return json(401, { error: 'unknown environment' });
    const email = String(body.email ?? '').trim().toLowerCase();
    if (!EMAIL.test(email)) throw badRequest('enter a valid e-mail address');
    const redirect = body.redirect === undefined ? null : redirectOf(body.redirect ?? {});
    const flowId = randomBytes(16).toString('hex');
    const code = String(randomInt(0, 1_000_000)).padStart(6, '0');
    flows.set(flowId, { email, code, expires: now() + CODE_TTL_MS, attempts: 0, redirect });
    if (flows.size > MAX_FLOWS) flows.delete(flows.keys().next().value);
    outbox.add({ email, code });
    return json(200, { flowId });
  }

  async function verify(request) {
    const { flowId, code } = jsonBody(request);
    const flow = flows.get(String(flowId ?? ''));
    if (!flow || flow.expires <= now()) {
      flows.delete(String(flowId ?? ''));
      return json(410, { error: 'the code has expired; ask for a new one' });
    }
    if (!sameText(String(code ?? '').trim(), flow.code)) {
      flow.attempts += 1;
      if (flow.attempts >= CODE_ATTEMPTS) flows.delete(flowId);
      return json(403, { error: 'wrong code' });
    }
    flows.delete(flowId);
    const wallet = await walletFor(flow.email);
    if (flow.redirect) {
      const { uri, state, challenge } = flow.redirect;
      const once = randomBytes(32).toString('base64url');
      redirectCodes.set(once, { email: flow.email, challenge, expires: now() + REDIRECT_CODE_TTL_MS });
      if (redirectCodes.size > MAX_FLOWS) redirectCodes.delete(redirectCodes.keys().next().value);
      return json(200, { location: `${uri}#dlk_code=${once}&dlk_state=${encodeURIComponent(state)}` });
    }
    return json(200, { token: openSession(flow.email), ...view(flow.email, wallet) });
  }

  function openSession(email) {
    const token = randomBytes(32).toString('base64url');
    sessions.set(token, { email, expires: now() + SESSION_TTL_MS });
    return token;
  }

  /** A redirect's code, with the verifier whose S256 hash the sign-in began with: a session, once. */
  function exchange(request) {
    const { code, verifier } = jsonBody(request);
    const found = redirectCodes.get(String(code ?? ''));
    redirectCodes.delete(String(code ?? ''));
    const hashed = createHash('sha256').update(String(verifier ?? '')).digest('base64url');
    if (!found || found.expires <= now() || !sameText(hashed, found.challenge)) return json(403, { error: 'the sign-in code is not valid' });
    const wallet = wallets.get(found.email);
    if (!wallet) return json(403, { error: 'the sign-in code is not valid' });
    return json(200, { token: openSession(found.email), ...view(found.email, wallet) });
  }

  async function sign(request) {
    const body = jsonBody(request);
    const { email } = session(body);
    const wallet = wallets.get(email);
    let message;
    if (typeof body.raw === 'string' && /^0x([0-9a-fA-F]{2})*$/.test(body.raw)) message = { raw: body.raw };
    else if (typeof body.message === 'string') message = body.message;
    else throw badRequest('a signature needs a message (text) or raw (hex bytes)');
    if (Buffer.byteLength(typeof message === 'string' ? message : message.raw) > MAX_MESSAGE_BYTES) throw badRequest('the message is too long');
    const signature = await wallet.account.signMessage({ message });
    signed.add({ address: wallet.account.address, message: typeof message === 'string' ? message : message.raw });
    return json(200, { signature });
  }

  /** The local chain as viem knows it, its id read from the node once. */
  async function localChain() {
    if (!rpc) throw json(503, { error: 'the login service knows no chain (--l1-rpc)' });
    chain ??= (async () => {
      const { createPublicClient, defineChain, http } = await viem();
      const id = await createPublicClient({ transport: http(rpc) }).getChainId();
      return defineChain({ id, name: 'Local chain', nativeCurrency: { name: 'Ether', symbol: 'ETH', decimals: 18 }, rpcUrls: { default: { http: [rpc] } } });
    })().catch((error) => {
      chain = undefined;
      throw json(502, { error: `the chain did not answer: ${error.shortMessage ?? error.message}` });
    });
    return chain;
  }

  /** Refuses anything meant for another chain: a signature or transaction is only good where it was confirmed. */
  function sameChain(asked, { id }) {
    if (asked === undefined || asked === null) return;
    const value = typeof asked === 'string' && asked.startsWith('0x') ? Number.parseInt(asked, 16) : Number(asked);
    if (value !== id) throw json(403, { error: `the e-mail wallet only signs for chain ${id}` });
  }

  const fromWallet = (from, wallet) => {
    if (from !== undefined && (typeof from !== 'string' || from.toLowerCase() !== wallet.account.address.toLowerCase()))
      throw json(403, { error: 'the transaction is not from this wallet' });
  };

  async function signTypedData(request) {
    const body = jsonBody(request);
    const { email } = session(body);
    const wallet = wallets.get(email);
    let typed = body.typedData;
    if (typeof typed === 'string') {
      if (Buffer.byteLength(typed) > MAX_MESSAGE_BYTES) throw badRequest('the typed data is too long');
      try {
        typed = JSON.parse(typed);
      } catch {
        throw badRequest('the typed data is not JSON');
      }
    }
    if (!typed || typeof typed !== 'object' || typeof typed.primaryType !== 'string' || !typed.types || typeof typed.message !== 'object')
      throw badRequest('typed data needs types, primaryType, domain and message');
    const target = await localChain();
    // A domain without a chain could be replayed on any other: only the local chain's is signed.
    if (typed.domain?.chainId === undefined) throw json(403, { error: `the typed data names no chain; the e-mail wallet signs for chain ${target.id}` });
    sameChain(typed.domain.chainId, target);
    const { EIP712Domain: _domain, ...types } = typed.types;
    let signature;
    try {
      signature = await wallet.account.signTypedData({ domain: typed.domain, types, primaryType: typed.primaryType, message: typed.message });
    } catch (error) {
      throw badRequest(`the typed data does not encode: ${error.shortMessage ?? error.message}`);
    }
    signed.add({ address: wallet.account.address, typedData: typed, signature });
    return json(200, { signature });
  }

  async function send(request) {
    const body = jsonBody(request);
    const { email } = session(body);
    const wallet = wallets.get(email);
    const tx = body.transaction;
    if (!tx || typeof tx !== 'object') throw badRequest('a transaction is needed');
    fromWallet(tx.from, wallet);
    if (!ADDRESS.test(String(tx.to ?? ''))) throw badRequest('the e-mail wallet sends to an address only (no contract creation)');
    for (const field of ['value', 'gas', 'nonce'])
      if (tx[field] !== undefined && !QUANTITY.test(String(tx[field]))) throw badRequest(`${field} must be a hex quantity`);
    const data = tx.data ?? tx.input ?? '0x';
    if (!HEX.test(data) || data.length % 2 !== 0 || data.length > 2 + MAX_MESSAGE_BYTES * 2) throw badRequest('data must be hex bytes');
    const target = await localChain();
    sameChain(tx.chainId, target);
    const { createWalletClient, http } = await viem();
    const client = createWalletClient({ account: wallet.account, chain: target, transport: http(rpc) });
    let hash;
    try {
      hash = await client.sendTransaction({
        to: tx.to,
        data,
        value: tx.value === undefined ? undefined : BigInt(tx.value),
        gas: tx.gas === undefined ? undefined : BigInt(tx.gas),
      });
    } catch (error) {
      throw json(502, { error: error.shortMessage ?? error.message });
    }
    sent.add({ address: wallet.account.address, to: tx.to, data, value: tx.value ?? '0x0', hash });
    return json(200, { hash });
  }

  /** Forgets the e-mail for good: its wallet and key, its sessions and any sign-in under way. */
  function remove(request) {
    const { email } = session(jsonBody(request));
    wallets.delete(email);
    for (const [token, s] of sessions) if (s.email === email) sessions.delete(token);
    for (const [id, flow] of flows) if (flow.email === email) flows.delete(id);
    for (const [code, r] of redirectCodes) if (r.email === email) redirectCodes.delete(code);
    deleted += 1;
    return json(200, {});
  }

  function current(request) {
    const { email } = session(jsonBody(request));
    return json(200, view(email, wallets.get(email)));
  }

  function upgrade(request) {
    const { email } = session(jsonBody(request));
    const wallet = wallets.get(email);
    // The same key under the newest kind: the address, and so the account, stays.
    wallet.kind = NEWEST_KIND;
    return json(200, view(email, wallet));
  }

  function logout(request) {
    sessions.delete(String(jsonBody(request).token ?? ''));
    return json(200, {});
  }

  const state = () => ({
    outbox: outbox.list(),
    signed: signed.list(),
    sent: sent.list(),
    deleted,
    wallets: [...wallets].map(([email, w]) => view(email, w)),
    sessions: sessions.size,
    refused,
    nextKind,
  });

  const routes = {
    '/email': start,
    '/verify': verify,
    '/token': exchange,
    '/session': current,
    '/sign': sign,
    '/signTypedData': signTypedData,
    '/send': send,
    '/upgrade': upgrade,
    '/logout': logout,
    '/delete': remove,
  };

  return {
    name: 'login',
    handle(request) {
      if (request.method === 'GET' && request.path === '/authorize') return authorize(request);
      const route = routes[request.path];
      if (request.method !== 'POST' || !route) return json(404, { error: `route ${request.method} ${request.path} not found` });
      return route(request);
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, state());
      // Wallets made from now on are of this kind (an older one shows the upgrade).
      if (request.method === 'POST' && request.path === '/kind') {
        const { kind } = jsonBody(request);
        if (!WALLET_KINDS.includes(kind)) throw badRequest(`kind must be one of ${WALLET_KINDS.join(', ')}`);
        nextKind = kind;
        return json(200, state());
      }
      return json(404, { error: `command ${request.path} not found` });
    },
    state,
    reset() {
      wallets.clear();
      flows.clear();
      sessions.clear();
      redirectCodes.clear();
      outbox.clear();
      signed.clear();
      sent.clear();
      refused = 0;
      deleted = 0;
      nextKind = NEWEST_KIND;
    },
  };
}
