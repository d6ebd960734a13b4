import { nextFrequency, validateStrategyForm, type StrategyFormInput } from './validation';

const base: StrategyFormInput = {
  accountIndex: 4,
  marketId: 0,
  size: 1.5,
  durationMs: 3_600_000,
  frequencySec: 30,
  isShort: true,
  reduceOnly: false,
};

describe('strategy form validation', () => {
  it.each([
    [3_600_000, 30, 121],
    [60_000, 30, 3],
    [90_000, 60, 2],
  ])('%s ms at %s s plans %s slices', (durationMs, frequencySec, slices) => {
    const v = validateStrategyForm({ ...base, durationMs, frequencySec });
    expect(v.ok && v.config.sliceCount).toBe(slices);
  });

  it.each([
    ['no market', { marketId: null }, 'Select a market', null],
    ['no size', { size: 0 }, 'Enter a size greater than 0', null],
    ['59 s', { durationMs: 59_000 }, 'Invalid running time', 'Runtime must be at least 60 seconds'],
    ['4 s frequency', { frequencySec: 4 }, 'Invalid frequency', 'Frequency must be between 5 and 3600 seconds'],
    ['frequency over runtime', { frequencySec: 120, durationMs: 60_000 }, 'Invalid frequency', 'Frequency is longer than runtime'],
    ['the first failing step wins', { size: 0, durationMs: 1_000, frequencySec: 1 }, 'Enter a size greater than 0', null],
  ])('%s', (_, over, error, formError) => {
    expect(validateStrategyForm({ ...base, ...over })).toEqual({ ok: false, error, formError });
  });

  it('builds the configuration with the jitters and the user slippage cap, no seed', () => {
    const v = validateStrategyForm({ ...base, maxSlippagePct: 0.5 });
    expect(v).toEqual({
      ok: true,
      config: {
        accountIndex: 4,
        marketId: 0,
        isAsk: 1,
        totalSize: 1.5,
        sliceCount: 121,
        baseIntervalMs: 30_000,
        intervalJitter: 0.4,
        sizeJitter: 0.3,
        reduceOnly: false,
        maxSlippagePct: 0.5,
      },
    });
    const d = validateStrategyForm(base);
    expect(d.ok && d.config.maxSlippagePct).toBe(3);
  });

  it.each([
    ['5000', 3600],
    ['', 0],
    ['12', 12],
    ['1.5', null],
    ['1234567890123', null],
  ])('frequency typed %j stores %s', (text, stored) => {
    expect(nextFrequency(text)).toBe(stored);
  });
});
