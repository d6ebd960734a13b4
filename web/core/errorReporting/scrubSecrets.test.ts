// @vitest-environment jsdom
// What the error-report client sends, of every kind, recorded at its transport: no device-link
// token and no request token leaves, wherever in the payload it rode.
import * as Sentry from '@sentry/react';
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { initClient } from './sentryClient';
import { FILTERED, scrubText } from './scrubSecrets';
import { recordingTransport } from './testTransport';

describe('scrubText', () => {
  test.each([
    ['https://app.example/trade/ETH?d=QS3CRET&search=x#d=HS3CRET', `https://app.example/trade/ETH?d=${FILTERED}&search=x#d=${FILTERED}`],
    ['GET https://api.example/api/v1/pnl?by=index&auth=TS3CRET', `GET https://api.example/api/v1/pnl?by=index&auth=${FILTERED}`],
    ['wss://api.example/stream?Authorization=TS3CRET&server=a', `wss://api.example/stream?Authorization=${FILTERED}&server=a`],
    ['d=QS3CRET&x=1', `d=${FILTERED}&x=1`],
    ['https://t.example/?next=%2Ftrade%3Fd%3DQS3CRET', `https://t.example/?next=%2Ftrade%3Fd%3D${FILTERED}`],
    // Other parameters and plain words stay.
    ['https://app.example/trade/ETH?id=7&add=1&dd=2', 'https://app.example/trade/ETH?id=7&add=1&dd=2'],
    ['order book broke', 'order book broke'],
  ])('%s', (text, scrubbed) => {
    expect(scrubText(text)).toBe(scrubbed);
  });
});

describe('every payload kind, at the transport', () => {
  const sent: unknown[] = [];
  const secrets = /S3CRET/;
  /** Items of the recorded envelopes, by their type. */
  const items = (type: string) =>
    sent.flatMap((envelope) => (envelope as [unknown, [{ type: string }, unknown][]])[1]).filter(([header]) => header.type === type);

  beforeAll(async () => {
    // A device link opens the page: the token rides in the query and the fragment.
    window.history.replaceState({}, '', '/trade/ETH?d=QS3CRET&search=x#d=HS3CRET');
    // Every trace is kept, so the page-load span goes out too.
    vi.spyOn(Math, 'random').mockReturnValue(0);
    initClient('https://key@errors.example/1', { commitHash: 'c1', buildDate: '' }, 'app.example', recordingTransport(sent));
    Sentry.addBreadcrumb({ category: 'fetch', data: { url: 'https://api.example/api/v1/pnl?auth=TS3CRET&by=index', method: 'GET' } });
    Sentry.addBreadcrumb({ category: 'navigation', data: { from: '/trade/ETH#d=HS3CRET', to: '/trade/BTC?d=QS3CRET' } });
    Sentry.startSpan(
      {
        name: 'GET https://api.example/api/v1/account?authorization=TS3CRET',
        attributes: { 'url.full': 'https://api.example/api/v1/account?authorization=TS3CRET' },
      },
      () => {},
    );
    Sentry.captureException(new Error('order book broke'));
    Sentry.getActiveSpan()?.end();
    await Sentry.flush(2_000);
  });
  afterAll(async () => {
    vi.restoreAllMocks();
    await Sentry.close();
  });

  type Payload = Record<string, any>;
  const error = (): Payload => items('event')[0][1] as Payload;
  const spans = (): Payload[] => items('span').flatMap(([, body]) => (body as Payload).items);
  const page = `http://localhost:3000/trade/ETH?d=${FILTERED}&search=x#d=${FILTERED}`;
  const request = `https://api.example/api/v1/account?authorization=${FILTERED}`;

  test.each([
    ["an error's page address", () => error().request.url, page],
    [
      "an error's breadcrumbs",
      () => error().breadcrumbs.map((b: Payload) => b.data),
      [
        { url: `https://api.example/api/v1/pnl?auth=${FILTERED}&by=index`, method: 'GET' },
        { from: `/trade/ETH#d=${FILTERED}`, to: `/trade/BTC?d=${FILTERED}` },
      ],
    ],
    ['the page-load span', () => spans().find((x) => x.name === 'Pageload')?.attributes['url.full'].value, page],
    [
      'a request span, its name and address',
      () =>
        spans()
          .filter((x) => x.name.startsWith('GET'))
          .map((x) => [x.name, x.attributes['url.full'].value]),
      [[`GET ${request}`, request]],
    ],
  ])('%s', (_kind, pick, expected) => {
    expect(pick()).toEqual(expected);
  });

  test('nothing recorded, headers included, carries a token', () => {
    expect(sent.length).toBeGreaterThan(1);
    expect(JSON.stringify(sent)).not.toMatch(secrets);
  });
});
