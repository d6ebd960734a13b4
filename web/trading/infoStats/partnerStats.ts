// Integration partners' totals and daily series, added across the selected partners.

export interface PartnerTotalsAnswer {
  total_volume?: string | number;
  total_fees_earned?: string | number;
  total_trades?: number;
  unique_clients?: number;
}

export interface PartnerDailyAnswer {
  date: string;
  total_volume?: string | number;
  total_fees_earned?: string | number;
  total_trades?: number;
}

const dec = (v: unknown) => {
  const n = Number.parseFloat(String(v ?? ''));
  return Number.isFinite(n) ? n : 0;
};

/** Sums over partners; a failed partner (undefined) counts as empty, and clients are added, not de-duplicated. */
export function partnerTotals(answers: readonly (PartnerTotalsAnswer | undefined)[]) {
  return answers.reduce<{ volume: number; fees: number; trades: number; clients: number }>(
    (t, a) => ({
      volume: t.volume + dec(a?.total_volume),
      fees: t.fees + dec(a?.total_fees_earned),
      trades: t.trades + (Number(a?.total_trades) || 0),
      clients: t.clients + (Number(a?.unique_clients) || 0),
    }),
    { volume: 0, fees: 0, trades: 0, clients: 0 },
  );
}

export interface PartnerDaily {
  labels: string[];
  volume: number[];
  fees: number[];
  cumulativeVolume: number[];
  cumulativeFees: number[];
}

const label = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', timeZone: 'UTC' });

/** Per-date sums across partners, the last 7 (1w) or 30 days, with running totals over those days. */
export function partnerDaily(lists: readonly (readonly PartnerDailyAnswer[] | undefined)[], range: string): PartnerDaily {
  const byDate = new Map<string, { volume: number; fees: number }>();
  for (const entry of lists.flatMap((l) => l ?? [])) {
    const d = byDate.get(entry.date) ?? { volume: 0, fees: 0 };
    d.volume += dec(entry.total_volume);
    d.fees += dec(entry.total_fees_earned);
    byDate.set(entry.date, d);
  }
  const dates = [...byDate.keys()].sort().slice(range === '1w' ? -7 : -30);
  const out: PartnerDaily = { labels: [], volume: [], fees: [], cumulativeVolume: [], cumulativeFees: [] };
  let v = 0;
  let f = 0;
  for (const date of dates) {
    const d = byDate.get(date)!;
    v += d.volume;
    f += d.fees;
    out.labels.push(label.format(new Date(`${date}T00:00:00Z`)));
    out.volume.push(d.volume);
    out.fees.push(d.fees);
    out.cumulativeVolume.push(v);
    out.cumulativeFees.push(f);
  }
  return out;
}
