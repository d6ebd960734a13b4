// @vitest-environment jsdom
import i18next from 'i18next';
import { isMaintenanceScheduled } from '../../core/constants/maintenance';
import { initTexts } from './i18n';
import { NAMESPACES } from './embeddedBackend';
import { requestHostedTexts } from './hostedBackend';
import { pickLocale } from './locales';

type Docs = Record<string, Record<string, string>>;

/** A hosted service that answers from `docs` ("lng/ns"), after `delayMs`, honouring aborts. */
function hosted(docs: Docs, delayMs = 0) {
  const calls: string[] = [];
  const fetchImpl = ((url: string, init?: RequestInit) => {
    calls.push(url);
    return new Promise<Response>((resolve, reject) => {
      const timer = setTimeout(() => {
        const key = url.replace('https://texts.test/', '');
        const body = docs[key];
        resolve(body ? new Response(JSON.stringify(body), { status: 200 }) : new Response('{}', { status: 404 }));
      }, delayMs);
      init?.signal?.addEventListener('abort', () => {
        clearTimeout(timer);
        reject(new Error('aborted'));
      });
    });
  }) as typeof fetch;
  return { fetchImpl, calls };
}

const start = (language: string, service: ReturnType<typeof hosted> | null, timeoutMs = 100) => {
  const instance = i18next.createInstance();
  return initTexts({
    instance,
    language,
    timeoutMs,
    urlTemplate: service ? 'https://texts.test/{{lng}}/{{ns}}' : undefined,
    fetchImpl: service?.fetchImpl,
  }).then((t) => ({ t, instance }));
};

describe('text loader', () => {
  test('without a hosted service only the embedded English loads, and every switch is off', async () => {
    const { t } = await start('en', null);
    expect(t('tos_modal_cta')).toBe('Accept and Continue');
    expect(t('api_errors.invalid_nonce')).toBe('Invalid nonce');
    expect(isMaintenanceScheduled(t)).toBe(false);
    expect(isMaintenanceScheduled(t, 'test_maintenance')).toBe(false);
  });

  test.each([
    [
      'down',
      () => {
        const fetchImpl = (() => Promise.reject(new TypeError('offline'))) as unknown as typeof fetch;
        return { fetchImpl, calls: [] };
      },
    ],
    ['slow', () => hosted({ 'en/translations': { tos_modal_cta: 'Late' } }, 60_000)],
    ['empty', () => hosted({ 'ko/translations': {} })],
  ])('hosted service %s: the embedded English shows within the time bound', async (_name, make) => {
    const began = Date.now();
    const { t } = await start('ko', make(), 100);
    expect(Date.now() - began).toBeLessThan(2000);
    expect(t('tos_modal_cta')).toBe('Accept and Continue');
  });

  test('hosted texts win over the embedded ones; missing keys fall back per key to English', async () => {
    const service = hosted({
      'ko/translations': { tos_modal_cta: '동의하고 계속' },
      'en/settings': { maintenance_scheduled_body: 'Upgrade at 10:00 UTC' },
      'ja/settings': { test_maintenance: 'メンテナンス中' },
    });
    const { t } = await start('ko', service);
    expect(t('tos_modal_cta')).toBe('동의하고 계속');
    expect(t('welcome_modal_cta')).toBe('Start Trading');
    expect(isMaintenanceScheduled(t)).toBe(true);
    // A maintenance text in Japanese only does not switch the gate: switches are read in English.
    expect(isMaintenanceScheduled(t, 'test_maintenance')).toBe(false);
  });

  test('documents asked for at start-up are read once; a reload asks the service again', async () => {
    const service = hosted({ 'en/translations': { tos_modal_cta: 'Early' } });
    const urlTemplate = 'https://texts.test/{{lng}}/{{ns}}';
    requestHostedTexts({ urlTemplate, fetchImpl: service.fetchImpl, timeoutMs: 100 }, ['en', 'en'], NAMESPACES);
    expect(service.calls).toHaveLength(NAMESPACES.length);
    // The load itself is given a service that must not be asked while the early answers exist.
    const later = hosted({ 'en/translations': { tos_modal_cta: 'Reloaded' } });
    const instance = i18next.createInstance();
    const t = await initTexts({ instance, language: 'en', timeoutMs: 100, urlTemplate, fetchImpl: later.fetchImpl });
    expect(t('tos_modal_cta')).toBe('Early');
    expect(later.calls).toEqual([]);
    await instance.reloadResources();
    expect(later.calls).toHaveLength(NAMESPACES.length);
    expect(instance.t('tos_modal_cta')).toBe('Reloaded');
  });

  test('a missing key shows the key; default readers get an empty text; interpolated markup stays literal', async () => {
    const { t } = await start('en', null);
    expect(t('no_such_key_anywhere')).toBe('no_such_key_anywhere');
    expect(t('no_such_key_anywhere', { defaultValue: '' })).toBe('');
    expect((t as unknown as () => string)()).toBe('');
    expect(t('withdrawal_refunded', { withdrawAmount: '<b>$5</b>' })).toBe('A withdrawal for <b>$5</b> has been refunded.');
  });
});

describe('pickLocale', () => {
  beforeEach(() => localStorage.clear());
  test.each([
    ['?locale=ko', null, 'ko'],
    ['?locale=xx', 'ja', 'ja'],
    ['?locale=xx', 'xx', 'en'],
    ['', 'es', 'es'],
    ['', null, 'en'],
  ])('%s with stored %s -> %s', (search, stored, expected) => {
    if (stored) localStorage.setItem('selected_locale', stored);
    expect(pickLocale(search)).toBe(expected);
  });
});
