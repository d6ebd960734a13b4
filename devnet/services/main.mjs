#!/usr/bin/env node
// The devnet's stand-ins for the hosted web services the front end calls (see README.md), in one
// loopback process: each module answers under /<name>/ and takes commands under /control/<name>/.
//
//   node devnet/services/main.mjs [--port 8792] [--address 127.0.0.1] [--exchange URL] [--l1-rpc URL]
//
// Prints "listening services=PORT" once bound; SIGINT/SIGTERM end it.
import { createServer } from 'node:http';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { checkout } from './checkout.mjs';
import { coinGecko } from './coinGecko.mjs';
import { coinPaprika } from './coinPaprika.mjs';
import { firewall } from './firewall.mjs';
import { isLoopbackAddress, isLoopbackOrigin, json, readBody } from './http.mjs';
import { login } from './login.mjs';
import { mixpanel } from './mixpanel.mjs';
import { sentry } from './sentry.mjs';
import { translations } from './translations.mjs';

/**
 * Every stand-in of the process; a new one is a module with the same shape, added here. The
 * checkout pays through the local exchange and chain, at `exchange` and `rpc`; the login service's
 * e-mail wallets send on that chain.
 */
export function createServices({ exchange = '', rpc = '' } = {}) {
  return [translations(), firewall(), coinGecko(), coinPaprika(), sentry(), mixpanel(), checkout({ exchange, rpc }), login({ rpc })];
}

const cors = (origin) => (isLoopbackOrigin(origin) ? { 'access-control-allow-origin': origin, vary: 'Origin' } : {});

async function answer(services, req) {
  const url = new URL(req.url ?? '/', 'http://services');
  const [, first = '', ...rest] = url.pathname.split('/');
  const origin = req.headers.origin;
  const request = { method: req.method ?? 'GET', query: url.searchParams, origin, body: '', path: '' };
  if (first === 'control') {
    // Commands come from the command line or a test, never from a page: a browser always names its origin.
    if (origin !== undefined) return json(403, { error: 'control commands are not taken from pages' });
    request.body = await readBody(req);
    const [name = '', ...tail] = rest;
    if (name === '' && request.method === 'GET') return json(200, Object.fromEntries(services.map((s) => [s.name, s.state()])));
    if (name === 'reset' && request.method === 'POST') {
      for (const s of services) s.reset();
      return json(200, { reset: services.map((s) => s.name) });
    }
    const service = services.find((s) => s.name === name);
    if (!service) return json(404, { error: `no service ${name}` });
    request.path = `/${tail.join('/')}`;
    return service.control(request);
  }
  const service = services.find((s) => s.name === first);
  if (!service) return json(404, { error: `no service at ${url.pathname}` });
  if (request.method === 'OPTIONS') {
    const headers = { 'access-control-allow-methods': 'GET, POST', 'access-control-allow-headers': 'content-type', 'access-control-max-age': '600' };
    return { status: 204, headers: { ...headers, ...(service.preflightHeaders ?? {}) } };
  }
  // The sinks take whole error reports and analytics batches; every other service a few hundred bytes.
  request.body = await readBody(req, service.maxBodyBytes);
  request.path = `/${rest.join('/')}`;
  return service.handle(request);
}

export function serve(services, { port, address }) {
  const server = createServer(async (req, res) => {
    let out;
    try {
      out = await answer(services, req);
    } catch (error) {
      // Modules throw answers for refused input; anything else is the service's own fault.
      out = error && typeof error.status === 'number' ? error : json(500, { error: 'the service failed to answer' });
      if (out.status === 500) console.error('services:', error);
    }
    const headers = { 'cache-control': 'no-store', ...cors(req.headers.origin), ...(out.headers ?? {}) };
    if (out.type) headers['content-type'] = out.type;
    res.writeHead(out.status, headers);
    res.end(req.method === 'HEAD' ? undefined : out.body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, address, () => resolve(server));
  });
}

async function main() {
  const { values } = parseArgs({
    options: {
      port: { type: 'string', default: '8792' },
      address: { type: 'string', default: '127.0.0.1' },
      exchange: { type: 'string', default: '' },
      'l1-rpc': { type: 'string', default: '' },
    },
  });
  const port = Number(values.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`--port ${values.port}: not a port`);
  if (!isLoopbackAddress(values.address)) throw new Error(`--address ${values.address}: the services listen on loopback only`);
  for (const flag of ['exchange', 'l1-rpc']) {
    if (values[flag] && !/^http:\/\/(127(\.\d{1,3}){3}|localhost)(:\d+)?$/.test(values[flag])) throw new Error(`--${flag} ${values[flag]}: a loopback http origin`);
  }
  const server = await serve(createServices({ exchange: values.exchange, rpc: values['l1-rpc'] }), { port, address: values.address });
  console.log(`listening services=${server.address().port}`);
  const stop = () => {
    server.close(() => process.exit(0));
    server.closeAllConnections();
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === resolve(process.argv[1])) {
  main().catch((error) => {
    console.error(`services: ${error.message}`);
    process.exit(2);
  });
}
