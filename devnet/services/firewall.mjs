// The web application firewall's challenge service: the script the page loads from the address
// it sets at start-up (GET /firewall/challenge.js), the challenges that script puts to the user,
// and the token a right answer earns, which the page then keeps in its "aws-waf-token" cookie
// and sends with every exchange request.
//
// Challenge ids and tokens come from the OS random source. Each challenge takes one answer,
// right or wrong, and lapses after CHALLENGE_TTL_MS; at most MAX_OPEN_CHALLENGES are open.
import { randomBytes, randomInt } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { boundedLog, json, jsonBody, notFound, text } from './http.mjs';

const SCRIPT = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'firewallChallenge.js'), 'utf8');

export const CHALLENGE_TTL_MS = 5 * 60_000;
export const MAX_OPEN_CHALLENGES = 1000;

export function firewall({ now = () => Date.now() } = {}) {
  /** id → { answer, expires } */
  const open = new Map();
  const issued = boundedLog();
  let refused = 0;

  function newChallenge() {
    const t = now();
    for (const [id, c] of open) if (c.expires <= t) open.delete(id);
    // The oldest open challenge makes room for a new one.
    if (open.size >= MAX_OPEN_CHALLENGES) open.delete(open.keys().next().value);
    const a = randomInt(2, 10);
    const b = randomInt(2, 10);
    const id = randomBytes(16).toString('hex');
    open.set(id, { answer: String(a + b), expires: t + CHALLENGE_TTL_MS });
    return { id, question: `What is ${a} + ${b}?` };
  }

  function verify(body) {
    const { id, answer } = body;
    const challenge = typeof id === 'string' ? open.get(id) : undefined;
    if (challenge) open.delete(id);
    const right = challenge && challenge.expires > now() && typeof answer === 'string' && answer.trim() === challenge.answer;
    if (!right) {
      refused += 1;
      return json(403, { error: challenge ? 'wrong answer' : 'no such challenge, or it lapsed' });
    }
    const token = randomBytes(32).toString('base64url');
    issued.add({ token });
    return json(200, { token });
  }

  const state = () => ({ open: open.size, issued: issued.list(), refused });

  return {
    name: 'firewall',
    handle(request) {
      if (request.method === 'GET' && request.path === '/challenge.js') return text(200, SCRIPT, 'text/javascript; charset=utf-8');
      if (request.method === 'POST' && request.path === '/challenges') return json(200, newChallenge());
      if (request.method === 'POST' && request.path === '/verify') return verify(jsonBody(request));
      return notFound(`route ${request.method} ${request.path}`);
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, state());
      return notFound(`command ${request.path}`);
    },
    state,
    reset() {
      open.clear();
      issued.clear();
      refused = 0;
    },
  };
}
