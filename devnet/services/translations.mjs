// The hosted translation service: one JSON document per language and namespace, as the client's
// text loader asks for them (GET /translations/<language>/<namespace>.json).
//
// English is the client's own embedded English with any text the operators changed laid over it,
// which is how the run-time switches (maintenance, announcements, deposit flows) reach a running
// client. Other languages are the documents written out under texts/<language>/; a language or
// namespace with neither a document nor a changed text answers 404, and the client then falls
// back to English key by key.
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { badRequest, boundedLog, json, jsonBody, notFound } from './http.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const EMBEDDED_ENGLISH = join(here, '../../web/app/i18n/resources/en');
const WRITTEN = join(here, 'texts');

export const LANGUAGES = ['en', 'zh', 'ko', 'ja', 'tr', 'es', 'ru'];
export const NAMESPACES = ['translations', 'settings', 'tokens', 'dynamic'];

/** The run-time switches the client reads from its texts, and the namespace each lives in. */
export const SWITCHES = {
  maintenance_scheduled_body: 'settings',
  test_maintenance: 'settings',
  maintenance_timer: 'settings',
  test_maintenance_timer: 'settings',
  announcement: 'settings',
  public_pool_maintenance_body: 'settings',
  test_announcement: 'settings',
  global_announcement_ids: 'settings',
  deposit_flow_switch: 'translations',
  deposit_flow_fun: 'translations',
  deposit_flow_fun_mobile: 'translations',
  deposit_flow_ab: 'translations',
};
// Each global announcement id brings its own texts.
const GLOBAL_ANNOUNCEMENT_TEXT = /^global_announcement_[a-z0-9_]+_(title|body|image|cta)$/;

export const switchNamespace = (name) => SWITCHES[name] ?? (GLOBAL_ANNOUNCEMENT_TEXT.test(name) ? 'settings' : undefined);

const KEY = /^[A-Za-z0-9_]+(\.[A-Za-z0-9_]+)*$/;
const OBJECT_INTERNALS = new Set(['__proto__', 'constructor', 'prototype']);
const isTextKey = (key) => KEY.test(key) && !key.split('.').some((part) => OBJECT_INTERNALS.has(part));

function readDocument(file) {
  return existsSync(file) ? JSON.parse(readFileSync(file, 'utf8')) : undefined;
}

/** The document as written: English from the client's sources, read afresh so it always matches the build. */
function baseDocument(language, namespace) {
  return readDocument(language === 'en' ? join(EMBEDDED_ENGLISH, `${namespace}.json`) : join(WRITTEN, language, `${namespace}.json`));
}

// "api_errors.order_expired" names a text inside a group, as the client's keys do.
function setPath(document, key, value) {
  const parts = key.split('.');
  let node = document;
  for (const part of parts.slice(0, -1)) {
    if (!node[part] || typeof node[part] !== 'object') node[part] = {};
    node = node[part];
  }
  node[parts.at(-1)] = value;
}

export function translations() {
  /** language → namespace → key → text, as the operators changed them. */
  let changed = new Map();
  const received = boundedLog();

  const changesOf = (language, namespace) => changed.get(language)?.get(namespace);

  function checkTexts(language, namespace, texts) {
    if (!LANGUAGES.includes(language)) throw badRequest(`language ${language}: not one of ${LANGUAGES.join(', ')}`);
    if (!NAMESPACES.includes(namespace)) throw badRequest(`namespace ${namespace}: not one of ${NAMESPACES.join(', ')}`);
    if (!texts || typeof texts !== 'object' || Array.isArray(texts)) throw badRequest('texts must be an object of key → text');
    for (const [key, value] of Object.entries(texts)) {
      if (!isTextKey(key)) throw badRequest(`key ${key}: letters, digits and "_", groups joined by "."`);
      if (value !== null && typeof value !== 'string') throw badRequest(`key ${key}: a text, or null to restore it`);
    }
  }

  /** Applies changes already checked: a text replaces the written one, null restores it. */
  function applyTexts(language, namespace, texts) {
    if (!changed.has(language)) changed.set(language, new Map());
    const byNamespace = changed.get(language);
    if (!byNamespace.has(namespace)) byNamespace.set(namespace, new Map());
    const current = byNamespace.get(namespace);
    for (const [key, value] of Object.entries(texts)) {
      if (value === null) current.delete(key);
      else current.set(key, value);
    }
  }

  function document(language, namespace) {
    const base = baseDocument(language, namespace);
    const changes = changesOf(language, namespace);
    if (base === undefined && !changes?.size) return undefined;
    const out = structuredClone(base ?? {});
    for (const [key, value] of changes ?? []) setPath(out, key, value);
    return out;
  }

  function reset() {
    changed = new Map();
    received.clear();
  }

  const state = () => ({
    changed: Object.fromEntries(
      [...changed].map(([language, byNamespace]) => [language, Object.fromEntries([...byNamespace].map(([ns, texts]) => [ns, Object.fromEntries(texts)]))]),
    ),
    received: received.list(),
  });

  return {
    name: 'translations',
    handle(request) {
      const match = /^\/([a-z]{2})\/([a-z]+)\.json$/.exec(request.path);
      if (request.method !== 'GET' && request.method !== 'HEAD') return json(405, { error: 'use GET' });
      if (!match) return notFound(`document ${request.path}`);
      const [, language, namespace] = match;
      received.add({ language, namespace });
      const out = LANGUAGES.includes(language) && NAMESPACES.includes(namespace) ? document(language, namespace) : undefined;
      return out === undefined ? notFound(`texts ${language}/${namespace}`) : json(200, out);
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, state());
      if (request.method !== 'POST') return json(405, { error: 'use POST' });
      if (request.path === '/texts') {
        // {"language": "en", "namespace": "settings", "texts": {"announcement": "…"}}; null restores a text.
        const { language = 'en', namespace, texts } = jsonBody(request);
        checkTexts(language, namespace, texts);
        applyTexts(language, namespace, texts);
        return json(200, state());
      }
      if (request.path === '/switches') {
        // {"announcement": "…", "deposit_flow_switch": "true"}: each switch in English, in its own namespace.
        const switches = Object.entries(jsonBody(request));
        for (const [name, value] of switches) {
          if (!switchNamespace(name)) throw badRequest(`${name}: not a run-time switch (${Object.keys(SWITCHES).join(', ')})`);
          checkTexts('en', switchNamespace(name), { [name]: value });
        }
        for (const [name, value] of switches) applyTexts('en', switchNamespace(name), { [name]: value });
        return json(200, state());
      }
      if (request.path === '/reset') {
        reset();
        return json(200, state());
      }
      return notFound(`command ${request.path}`);
    },
    state,
    reset,
  };
}
