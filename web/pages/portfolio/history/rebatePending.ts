// A funding rebate is paid out at the next UTC midnight: until then the row's rebate is pending.
const DAY_MS = 86_400_000;

/** The last UTC midnight at or before `nowMs`. */
const lastUtcMidnight = (nowMs: number) => Math.floor(nowMs / DAY_MS) * DAY_MS;

export const isRebatePending = (fundingSeconds: number, nowMs: number) => fundingSeconds * 1000 > lastUtcMidnight(nowMs);
