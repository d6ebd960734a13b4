// The wallet-login kit's hosted service: e-mail sign-in and the embedded wallets it keeps for the
// addresses that sign in. Each e-mail gets one Ethereum key, made from the OS random source on its
// first sign-in and kept in this process only: no answer, record or log line ever carries it. The
// page gets signatures, never the key.
//
//   POST /login/email   {environmentId, email}        -> {flowId}; the one-time code goes to the outbox
//   POST /login/verify  {flowId, code}                -> {token, email, address, kind}
//   POST /login/session {token}                       -> {email, address, kind}
//   POST /login/sign    {token, message | raw}        -> {signature} (personal_sign of text or hex bytes)
//   POST /login/upgrade {token}                       -> {email, address, kind}: the newest embedded kind
//   POST /login/logout  {token}                       -> {}
//
// The outbox stands for the user's mailbox: only the control side reads it.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { randomBytes, randomInt, timingSafeEqual } from 'node:crypto';
import { badRequest, boundedLog, json, jsonBody } from './http.mjs';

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
const EMAIL = /^[^\s@]{1,64}@[^\s@]{1,190}\.[^\s@]{2,}$/;

const webRequire = createRequire(join(dirname(fileURLToPath(import.meta.url)), '../../web/package.json'));
let accountsLoaded;
const viemAccounts = () => (accountsLoaded ??= import(webRequire.resolve('viem/accounts')));

const sameText = (a, b) => {
  const x = Buffer.from(String(a));
  const y = Buffer.from(String(b));
  return x.length === y.length && timingSafeEqual(x, y);
};

export function login({ environmentId = LOGIN_KIT_ENVIRONMENT_ID, now = () => Date.now() } = {}) {
  /** e-mail -> {account (viem local account), kind}; the account holds the key and never leaves. */
  const wallets = new Map();
  const flows = new Map();
  const sessions = new Map();
  const outbox = boundedLog();
  const signed = boundedLog();
  let refused = 0;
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

  function start(request) {
    const body = jsonBody(request);
    if (!sameText(body.environmentId ?? '', environmentId)) {
      refused += 1;
      return json(401, { error: 'unknown environment' });
    }
    const email = String(body.email ?? '').trim().toLowerCase();
    if (!EMAIL.test(email)) throw badRequest('enter a valid e-mail address');
    const flowId = randomBytes(16).toString('hex');
    const code = String(randomInt(0, 1_000_000)).padStart(6, '0');
    flows.set(flowId, { email, code, expires: now() + CODE_TTL_MS, attempts: 0 });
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
    const token = randomBytes(32).toString('base64url');
    sessions.set(token, { email: flow.email, expires: now() + SESSION_TTL_MS });
    return json(200, { token, ...view(flow.email, wallet) });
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
    wallets: [...wallets].map(([email, w]) => view(email, w)),
    sessions: sessions.size,
    refused,
    nextKind,
  });

  const routes = { '/email': start, '/verify': verify, '/session': current, '/sign': sign, '/upgrade': upgrade, '/logout': logout };

  return {
    name: 'login',
    handle(request) {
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
      outbox.clear();
      signed.clear();
      refused = 0;
      nextKind = NEWEST_KIND;
    },
  };
}
