// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import english from '../../../app/i18n/resources/en/translations.json';
import { RebateCell } from './FundingHistoryTable';

const NOW = Date.UTC(2026, 11, 18, 9, 0);
const at = (h: number, m = 0, day = 18) => Date.UTC(2026, 11, day, h, m) / 1000;

describe('the funding rebate cell', () => {
  beforeAll(() =>
    i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }),
  );
  afterEach(cleanup);

  test.each([
    ['today after midnight is pending', 0.1234, at(0, 1), '$0.1234', true],
    ["yesterday's is paid", 0.1234, at(23, 59, 17), '$0.1234', false],
    ['exactly midnight belongs to the paid day', 0.5, at(0, 0), '$0.5000', false],
  ])('%s', (_, discount, ts, text, pending) => {
    render(<RebateCell discount={discount} timestamp={ts} now={NOW} />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.queryByTestId('rebate-pending')?.textContent ?? null).toBe(pending ? 'Pending' : null);
  });

  test.each([[NaN], [0], [undefined]])('no rebate (%s) reads "-"', (discount) => {
    const { container } = render(<RebateCell discount={discount} timestamp={at(1)} now={NOW} />);
    expect(container.textContent).toBe('-');
  });
});
