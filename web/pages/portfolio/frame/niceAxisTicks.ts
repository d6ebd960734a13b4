// Round bounds and a step for the portfolio charts' value axis.
const STEPS = [0.000001, 0.00001, 0.0001, 0.001, 0.01, 0.1, 1, 100, 1000, 100000, 1000000];

const round6 = (v: number) => Math.round(v * 1e6) / 1e6 + 0;

export function niceAxisTicks(min: number, max: number): { prettyMin: number; prettyMax: number; increment: number } {
  const target = (max - min) / 4;
  // The nearest step; on a tie the smaller one, as the list is scanned upwards.
  let increment = STEPS[0];
  for (const step of STEPS) if (Math.abs(step - target) < Math.abs(increment - target)) increment = step;
  return {
    prettyMin: round6(Math.floor(min / increment) * increment),
    prettyMax: round6(Math.ceil(max / increment) * increment),
    increment,
  };
}
