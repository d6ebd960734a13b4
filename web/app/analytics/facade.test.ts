import { createAnalytics, type AnalyticsDeps } from './facade';
import { EVENTS } from './events';
import { deferredTransport, type AnalyticsTransport } from './transport';
import { cleanAddressProperties, cleanPageAddress } from './pageAddress';

type Call = [string, ...unknown[]];

function recordingTransport() {
  const calls: Call[] = [];
  let distinctId: string | undefined;
  const transport: AnalyticsTransport = {
    init: (token) => calls.push(['init', token]),
    register: (p) => calls.push(['register', p]),
    identify: (id) => {
      distinctId = id;
      calls.push(['identify', id]);
    },
    setProfile: (p) => calls.push(['profile', p]),
    track: (e, p) => calls.push(['track', e, p]),
    pageView: (p) => calls.push(['pageView', p]),
    distinctId: () => distinctId,
  };
  return { calls, transport, setDistinctId: (id: string) => (distinctId = id) };
}

function setup(over: Partial<AnalyticsDeps> = {}) {
  const rec = recordingTransport();
  const logs: unknown[][] = [];
  let impersonating = false;
  const facade = createAnalytics({
    transport: rec.transport,
    token: 'tok',
    blockedIds: ['0xBAD'],
    isImpersonating: () => impersonating,
    userAgent: () => 'Mozilla/5.0 Chrome/140',
    pageHref: () => 'https://app.example/trade/ETH?d=LINKTOKEN&referral=abc&x=1',
    logging: true,
    log: (...v) => logs.push(v),
    ...over,
  });
  return { ...rec, facade, logs, impersonate: (v: boolean) => (impersonating = v) };
}

describe('analytics facade', () => {
  test('a scripted session reaches the service with cleaned addresses and no secrets', () => {
    const { facade, calls } = setup();
    facade.init();
    facade.pageView();
    facade.identify('0xabc', 'main', 7, { funMode: true });
    facade.track(EVENTS.SETTINGS_CHANGED, { setting: 'funMode', value: true, seed: 's', signature: 'sig', auth_token: 't' });
    expect(calls).toEqual([
      ['init', 'tok'],
      ['register', { user_agent: 'Mozilla/5.0 Chrome/140' }],
      ['pageView', { $current_url: 'https://app.example/trade/ETH?x=1', current_url_search: '?x=1' }],
      ['identify', '0xabc'],
      ['profile', { $account_type: 'main', $account_index: 7, funMode: true }],
      [
        'track',
        'Settings Changed',
        { setting: 'funMode', value: true, $current_url: 'https://app.example/trade/ETH?x=1', current_url_search: '?x=1' },
      ],
    ]);
  });

  test('while impersonating nothing reaches the service, not even init, yet calls still log', () => {
    const { facade, calls, logs, impersonate } = setup();
    impersonate(true);
    facade.init();
    facade.identify('0xabc', 'main', 1, {});
    facade.track(EVENTS.WALLET_OPENED, {});
    facade.pageView();
    expect(calls).toEqual([]);
    expect(logs.map((l) => l[0])).toEqual(['Analytics initialized', 'Analytics identify', 'Analytics event']);
  });

  test('an impersonation token stored after start-up stops sending from then on', () => {
    const { facade, calls, impersonate } = setup();
    facade.init();
    impersonate(true);
    facade.track(EVENTS.WALLET_OPENED, {});
    expect(calls.filter((c) => c[0] === 'track')).toEqual([]);
  });

  test('without a token nothing is started or sent', () => {
    const { facade, calls } = setup({ token: undefined });
    facade.init();
    facade.track(EVENTS.WALLET_OPENED, {});
    expect(calls).toEqual([]);
  });

  test.each(['Mozilla/5.0 HeadlessChrome/140', 'Googlebot/2.1', 'curl/8.1'])(
    'automated agent %s: $ignore registered, nothing else sent',
    (ua) => {
      const { facade, calls, logs } = setup({ userAgent: () => ua });
      facade.init();
      facade.identify('0xabc', 'main', 1, {});
      facade.track(EVENTS.WALLET_OPENED, {});
      expect(calls).toEqual([
        ['init', 'tok'],
        ['register', { $ignore: true, user_agent: ua, bot_ua: true }],
      ]);
      expect(logs.map((l) => l[0])).toContain('Analytics: bot UA detected, blocking session');
    },
  );

  test('a blocked identity blocks the page, whether identified now or remembered by the service', () => {
    const now = setup();
    now.facade.init();
    now.facade.identify('0xbad', 'main', 1, {});
    now.facade.track(EVENTS.WALLET_OPENED, {});
    expect(now.calls.map((c) => c[0])).toEqual(['init', 'register']);

    const remembered = setup();
    remembered.facade.init();
    remembered.setDistinctId('0xBAD');
    remembered.facade.track(EVENTS.WALLET_OPENED, {});
    remembered.setDistinctId('0xgood');
    remembered.facade.track(EVENTS.WALLET_OPENED, {});
    expect(remembered.calls.map((c) => c[0])).toEqual(['init', 'register']);
  });
});

describe('service client fetched on start', () => {
  const settle = () => new Promise((r) => setTimeout(r, 0));

  test('nothing is fetched until init; calls made while it loads reach it in order', async () => {
    const rec = recordingTransport();
    const load = vi.fn(async () => rec.transport);
    const facade = createAnalytics({
      transport: deferredTransport(load),
      token: 'tok',
      blockedIds: [],
      isImpersonating: () => false,
      userAgent: () => 'Chrome',
      pageHref: () => 'https://app.example/',
      logging: false,
    });
    facade.track(EVENTS.WALLET_OPENED, {});
    expect(load).not.toHaveBeenCalled();
    facade.init();
    facade.identify('0xabc', 'main', 1, {});
    facade.track(EVENTS.WALLET_OPENED, { a: 1 });
    expect(rec.calls).toEqual([]);
    await settle();
    expect(load).toHaveBeenCalledTimes(1);
    expect(rec.calls.map((c) => c[0])).toEqual(['init', 'register', 'identify', 'profile', 'track']);
  });

  test('an identity the service remembers as blocked stops events made before its client loaded', async () => {
    const rec = recordingTransport();
    rec.setDistinctId('0xBAD');
    const facade = createAnalytics({
      transport: deferredTransport(async () => rec.transport),
      token: 'tok',
      blockedIds: ['0xbad'],
      isImpersonating: () => false,
      userAgent: () => 'Chrome',
      pageHref: () => 'https://app.example/',
      logging: false,
    });
    facade.init();
    facade.track(EVENTS.WALLET_OPENED, {});
    facade.pageView();
    await settle();
    expect(rec.calls.map((c) => c[0])).toEqual(['init', 'register']);
  });

  test('a failed fetch drops what waited and never throws', async () => {
    const facade = createAnalytics({
      transport: deferredTransport(() => Promise.reject(new Error('offline'))),
      token: 'tok',
      blockedIds: [],
      isImpersonating: () => false,
      userAgent: () => 'Chrome',
      pageHref: () => 'https://app.example/',
      logging: false,
    });
    facade.init();
    facade.track(EVENTS.WALLET_OPENED, {});
    await settle();
    expect(() => facade.track(EVENTS.WALLET_OPENED, {})).not.toThrow();
  });
});

describe('event catalogue', () => {
  test('163 unique names; identifiers follow the naming rule except the two fixed ones', () => {
    const entries = Object.entries(EVENTS);
    expect(entries).toHaveLength(163);
    expect(new Set(Object.values(EVENTS)).size).toBe(163);
    const exceptions = entries.filter(([id, name]) => id !== name.toUpperCase().replace(/[^A-Z0-9]+/g, '_'));
    expect(exceptions).toEqual([
      ['POSITION_SLTP_ADDED', 'Position SL/TP Added'],
      ['WITHDRAW_BUTTON_SUBMITTED', 'Withdraw Submitted'],
    ]);
  });
});

describe('page address sent to the service', () => {
  test.each([
    ['https://app.example/trade/ETH/#d=LINKTOKEN', 'https://app.example/trade/ETH/', ''],
    ['https://app.example/trade/ETH/?x=1#d=LINKTOKEN&referral=abc', 'https://app.example/trade/ETH/?x=1', '?x=1'],
    ['https://app.example/trade/ETH/#d=LINKTOKEN&tab=2', 'https://app.example/trade/ETH/#tab=2', ''],
    ['https://app.example/explorer#section', 'https://app.example/explorer#section', ''],
  ])('%s', (href, url, search) => {
    expect(cleanPageAddress(href)).toEqual({ url, search });
  });

  test('a device-link token in the fragment never reaches a page view or an event', () => {
    const { facade, calls } = setup({ pageHref: () => 'https://app.example/trade/ETH/#d=LINKTOKEN' });
    facade.init();
    facade.pageView();
    facade.track(EVENTS.WALLET_OPENED, {});
    expect(JSON.stringify(calls)).not.toContain('LINKTOKEN');
  });

  test("the service client's own identity event leaves with every address cleaned", () => {
    const sent = cleanAddressProperties({
      $current_url: 'http://127.0.0.1:4000/trade/ETH/?d=LINKTOKEN&referral=FRIEND&x=1',
      $referrer: 'https://app.example/trade/BTC/#d=LINKTOKEN',
      $initial_referrer: '$direct',
      current_url_search: '?d=LINKTOKEN&x=1',
      distinct_id: '0xabc',
      $screen_width: 1440,
    });
    expect(sent).toEqual({
      $current_url: 'http://127.0.0.1:4000/trade/ETH/?x=1',
      $referrer: 'https://app.example/trade/BTC/',
      $initial_referrer: '$direct',
      current_url_search: '?x=1',
      distinct_id: '0xabc',
      $screen_width: 1440,
    });
  });
});
