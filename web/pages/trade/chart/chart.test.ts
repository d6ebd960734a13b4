import { initialSections, selectSection, type ChartSection, type SectionState } from './chartSections';
import { cumulativeAxis, estimatedPoints, rateAxis, runningSum, splitBySign, toFundingPoint } from './fundingSeries';
import { buildRollDisplay, rollCountdownText } from './rollDisplay';

describe('chart sections', () => {
  const run = (start: SectionState, ...steps: ChartSection[]) => {
    let state = start;
    const providers: (string | undefined)[] = [];
    for (const s of steps) {
      const r = selectSection(state, s);
      state = r.state;
      providers.push(r.provider);
    }
    return { state, providers };
  };

  test('depth, funding, then price returns to depth and stores nothing', () => {
    const { state, providers } = run(initialSections('tradingview'), 'depth', 'funding', 'price');
    expect(state).toEqual({ active: 'depth', lastChart: 'depth' });
    expect(providers).toEqual([undefined, undefined, undefined]);
  });

  test('the candle charts store their provider, and the stored provider picks the first section', () => {
    expect(run(initialSections('tradingview'), 'kline').providers).toEqual(['klinecharts']);
    expect(run(initialSections('klinecharts'), 'price').providers).toEqual(['tradingview']);
    expect(initialSections('klinecharts')).toEqual({ active: 'kline', lastChart: 'kline' });
    expect(run(initialSections('klinecharts'), 'kline').state.active).toBe('kline');
  });
});

describe('funding chart', () => {
  test('a sign change adds a shared 0 point at the middle time', () => {
    const pts = [
      { time: 0, rate: 0.001 },
      { time: 3600, rate: -0.002 },
    ];
    const { green, red, zeros } = splitBySign(pts);
    expect(green).toEqual([
      [0, 0.001],
      [1800, 0],
      [3600, null],
    ]);
    expect(red).toEqual([
      [0, null],
      [1800, 0],
      [3600, -0.002],
    ]);
    expect(zeros).toEqual([{ time: 1800, rate: 0, synthetic: true }]);
  });

  test('short records are negative; estimates follow the history in time order', () => {
    expect(toFundingPoint({ timestamp: 5, rate: 0.01, direction: 'short' }).rate).toBe(-0.01);
    const est = estimatedPoints([{ time: 7200, rate: 0 }], { '10800000': 0.3, '3600000': 0.1, '14400000': 0.2 }, 0);
    expect(est.map((p) => p.time)).toEqual([10800, 14400]);
  });

  test('axes: all zeros, all positive, and zero alignment across sides', () => {
    expect(
      rateAxis([
        { time: 0, rate: 0 },
        { time: 1, rate: 0 },
      ]),
    ).toEqual([-0.0001, 0.0001]);
    const positive = [
      { time: 0, rate: 0.001 },
      { time: 1, rate: 0.003 },
    ];
    const r = rateAxis(positive);
    expect(r[0]).toBeGreaterThanOrEqual(0);
    expect(cumulativeAxis(runningSum(positive), r)[0]).toBe(0);
    const mixed = [
      { time: 0, rate: 0.01 },
      { time: 1, rate: -0.03 },
    ];
    const axis = rateAxis(mixed);
    const cum = cumulativeAxis(runningSum(mixed), axis);
    const z = -axis[0] / (axis[1] - axis[0]);
    expect(-cum[0] / (cum[1] - cum[0])).toBeCloseTo(z, 3);
  });
});

describe('contract roll', () => {
  const at = (h: number, m = 0) => Date.UTC(2026, 2, 10, h, m);
  const info = (current: number, next: number) => ({
    symbol: 'GOLD',
    current: { symbol: 'GCJ6', weight: current },
    next: { symbol: 'GCM6', weight: next },
    roll_times_ms: [at(1), at(2), at(3), at(4)],
    estimated_roll_increase: 1.5,
    estimated_fundings: { [String(at(3))]: 0.0002, [String(at(5))]: 0.0009 },
  });

  test('four steps at 2:30: two done, one in progress 50 -> 75, one pending', () => {
    const d = buildRollDisplay(info(0.6, 0.4), at(2, 30));
    expect(d.steps.map((s) => s.state)).toEqual(['completed', 'completed', 'in_progress', 'pending']);
    expect(d.steps[2]).toMatchObject({
      beforeNextWeightPercent: 50,
      afterNextWeightPercent: 75,
      beforeCurrentWeightPercent: 50,
      afterCurrentWeightPercent: 25,
    });
    expect([d.currentStep, d.totalSteps]).toEqual([3, 4]);
    expect(d.nextRollTimestampMs).toBe(at(3));
    expect(d.estFundingFeeForNextStep).toBe(0.0002);
    expect(d.nextWeightPercent).toBe(40);
    expect(d.steps[0].rollDateLabel).toMatch(/^Mar 9, 9:00 PM ET$/);
  });

  test('weights given as percents read the same', () => {
    const a = buildRollDisplay(info(0.6, 0.4), at(2, 30));
    const b = buildRollDisplay(info(60, 40), at(2, 30));
    expect(b.steps).toEqual(a.steps);
  });

  test('after the last roll every step is done and there is no next roll', () => {
    const d = buildRollDisplay(info(0.6, 0.4), at(6));
    expect(d.currentStep).toBe(4);
    expect(d.nextRollTimestampMs).toBeUndefined();
    expect(d.estFundingFeeForNextStep).toBeUndefined();
    expect(rollCountdownText(undefined, at(6))).toBe('-');
    expect(rollCountdownText(at(6) + 3_725_000, at(6))).toBe('1:02:05');
    expect(rollCountdownText(at(6) + 65_000, at(6))).toBe('01:05');
  });
});
