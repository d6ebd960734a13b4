// @vitest-environment jsdom
import { afterAll, describe, expect, test, vi } from 'vitest';
import * as Sentry from '@sentry/react';
import { render, screen } from '@testing-library/react';
import { captureException, setErrorReportUser, startErrorReporting } from './errorReporter';
import { ReportingErrorBoundary } from './ErrorBoundary';
import { filterErrorEvent } from './eventFilter';
import { recordingTransport } from './testTransport';

const sent: unknown[] = [];

const exception = (value: string) => ({ exception: { values: [{ type: 'Error', value }] } }) as Sentry.ErrorEvent;

describe('error-report filter', () => {
  test.each([
    'TypeError: Failed to fetch',
    'x WebAssembly.instantiate() failed',
    'User rejected the request.',
    'Response returned an error code',
  ])('drops %j', (message) => {
    expect(filterErrorEvent(exception(message), { hostname: 'app.example', commitHash: 'c1' })).toBeNull();
  });

  test('on a local host exceptions are printed, not sent', () => {
    const print = vi.fn();
    expect(filterErrorEvent(exception('boom'), { hostname: 'localhost', commitHash: 'c1', print })).toBeNull();
    expect(print.mock.calls.map((c) => c[0])).toEqual(['event.exception', 'event.tags', 'event.extra']);
    expect(print.mock.calls[0][1]).toContain('\n  ');
  });

  test('trade transaction names lose the symbol and events carry the version tag', () => {
    const event = { ...exception('boom'), transaction: '/trade/ETH/chart', tags: { a: 'b' } } as Sentry.ErrorEvent;
    const out = filterErrorEvent(event, { hostname: 'app.example', commitHash: 'abc123' })!;
    expect(out.transaction).toBe('/trade/{coin}/chart');
    expect(out.tags).toEqual({ a: 'b', 'app.version': 'abc123' });
  });
});

describe('error reporting client', () => {
  afterAll(() => Sentry.close());

  test('starts nothing without a configured project', async () => {
    expect(await startErrorReporting({ commitHash: 'x', buildDate: '' }, { dsn: null })).toBe(false);
    expect(captureException(new Error('not started'))).toBe('');
  });

  test('errors caught or uncaught before the client runs are sent once it does, filtered and with the version and user', async () => {
    setErrorReportUser({ id: '7', l1_address: '0xabc' });
    let firstScreen = () => {};
    const started = startErrorReporting(
      { commitHash: 'abc123', buildDate: '' },
      {
        dsn: 'https://key@errors.example/1',
        transport: recordingTransport(sent),
        hostname: 'app.example',
        loadAfter: new Promise<void>((done) => (firstScreen = done)),
      },
    );
    captureException(new Error('Failed to fetch'));
    captureException(new Error('order book broke'));
    window.dispatchEvent(new ErrorEvent('error', { error: new Error('uncaught before the client') }));
    firstScreen();
    expect(await started).toBe(true);
    captureException(new Error('after start'));
    await Sentry.flush(1000);
    const text = JSON.stringify(sent);
    expect(text).toContain('order book broke');
    expect(text).toContain('uncaught before the client');
    expect(text).toContain('after start');
    expect(text).not.toContain('Failed to fetch');
    expect(text).toContain('"app.version":"abc123"');
    expect(text).toContain('"l1_address":"0xabc"');
  });
});

describe('error boundary', () => {
  test('shows the fallback in place of a failing subtree', () => {
    const Broken = () => {
      throw new Error('render broke');
    };
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(
      <ReportingErrorBoundary fallback={<p>fallback shown</p>}>
        <Broken />
      </ReportingErrorBoundary>,
    );
    expect(screen.getByText('fallback shown')).toBeTruthy();
  });
});
