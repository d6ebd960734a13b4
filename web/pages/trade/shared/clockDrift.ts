// Local clock minus server clock in ms; the health monitor reports it once it measures it.
let source: () => number = () => 0;
export const getClockDrift = (): number => {
  const v = source();
  return Number.isFinite(v) ? v : 0;
};
