// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import english from '../../../app/i18n/resources/en/translations.json';
import { useStreamStore } from '../../../stream';
import { ChannelGate } from './ChannelGate';

const CHANNEL = 'account_all_orders/7';
// A channel still unacknowledged keeps its resend timer armed, the last one included.
const timer = setTimeout(() => {}, 0);
const setRetries = (retries: number | undefined, acknowledged = false) =>
  useStreamStore.setState({ channels: retries === undefined ? {} : { [CHANNEL]: { retries, timeout: acknowledged ? null : timer } } });

describe('a table behind its account channel', () => {
  beforeAll(() =>
    i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }),
  );
  afterEach(() => {
    cleanup();
    setRetries(undefined);
  });
  it.each([
    [undefined, false],
    [0, false],
    [9, false], // still being retried
    [10, true], // the last request went unanswered
    [10, false, true], // answered at last
  ])('after %s requests the failure shows: %s', (retries, failed, acknowledged = false) => {
    setRetries(retries, acknowledged);
    render(
      <ChannelGate channel={CHANNEL} type="activeOrders">
        <p>rows</p>
      </ChannelGate>,
    );
    expect(screen.queryByTestId('channel-failed') !== null).toBe(failed);
    expect(screen.queryByText('rows') !== null).toBe(!failed);
    if (failed) expect(screen.getByRole('button', { name: 'Please refresh the page' })).toBeTruthy();
  });
});
