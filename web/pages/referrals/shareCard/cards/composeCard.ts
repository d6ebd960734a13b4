// What a card of each kind draws: title, large value, its sign and the statistics strip.
import type { TFunction } from 'i18next';
import { formatCurrency, formatLeverage, formatMarketPrice, formatSize } from '../../../../core/format/numberFormat';
import { getBaseSymbol, isSpotMarket } from '../../../../core/format/marketSymbols';
import type { MarketScale } from '../../../../trading/referenceData/types';
import { floor2 } from '../../page/referralFigures';
import type { ShareCardStat } from '../render/drawShareCard';
import { shareCardKind, type PositionCardRecord, type ShareCardRecord } from '../../../../app/shareCard/cardRecords';

export interface ComposedCard {
  title?: string;
  value: string;
  valueIdentifier: number | null;
  stats: ShareCardStat[];
  symbol?: string;
  isShort?: boolean;
  isSpot?: boolean;
  leverage?: string;
}

const signed = (n: number, text: string) => `${n > 0 ? '+' : ''}${text}`;
const percent = (n: number) => signed(n, `${n.toFixed(2)}%`);
const parseStat = (text: string | undefined) => {
  const n = parseFloat((text ?? '').replace(/[$,]/g, ''));
  return Number.isFinite(n) ? n : 0;
};

function positionCard(r: PositionCardRecord, market: MarketScale | undefined, showAmount: boolean, t: TFunction): ComposedCard {
  const spot = Boolean(r.isSpot) || isSpotMarket(market);
  const price = (n: number) => (market ? formatMarketPrice(n, market) : String(n));
  const useMid = r.priceType === 'mid' && r.midPrice !== undefined;
  const stats: ShareCardStat[] = [
    { title: t('entry_price'), value: price(r.entryPrice) },
    spot
      ? { title: t('price'), value: price(useMid ? r.midPrice! : r.markPrice) }
      : useMid
        ? { title: t('mid_price'), value: price(r.midPrice!) }
        : { title: t('mark_price'), value: price(r.markPrice) },
    ...(showAmount
      ? [
          { title: t('size'), value: market ? formatSize(r.size, market) : String(r.size) },
          { title: t('pnl'), value: formatCurrency(r.pnl) },
        ]
      : []),
  ];
  return {
    value: signed(r.pnl, r.gainLossPercentage),
    valueIdentifier: r.pnl,
    stats,
    symbol: market ? getBaseSymbol(market) : undefined,
    isShort: r.isShort,
    isSpot: spot,
    leverage: r.initialMarginFraction ? formatLeverage(10_000 / r.initialMarginFraction).toUpperCase() : undefined,
  };
}

export function composeShareCard(
  record: ShareCardRecord,
  options: { market?: MarketScale; showAmount: boolean; t: TFunction },
): ComposedCard {
  const { t, showAmount } = options;
  switch (shareCardKind(record)) {
    case 'pnl': {
      const r = record as Extract<ShareCardRecord, { performanceTitle: string }>;
      return {
        title: r.performanceTitle,
        value: formatCurrency(r.pnl),
        valueIdentifier: r.pnl,
        stats: [
          { title: t('volume'), value: formatCurrency(r.volume) },
          { title: t('return_percentage'), value: percent(r.gainLossPercentage) },
        ],
      };
    }
    case 'stat': {
      const r = record as Extract<ShareCardRecord, { statId: string }>;
      const stat = r.stats.find((s) => s.id === r.statId);
      const number = parseStat(stat?.value);
      return {
        title: stat?.title,
        valueIdentifier: number,
        value: stat?.value.includes('$') ? formatCurrency(number) : String(number),
        stats: r.stats.filter((s) => s.id !== r.statId).map((s) => ({ title: s.title, value: s.value })),
      };
    }
    case 'pool': {
      const r = record as Extract<ShareCardRecord, { equity: number }>;
      const ret = r.deposit === 0 ? 0 : (r.returnValue / r.deposit) * 100;
      return {
        title: r.publicPoolName,
        value: percent(ret),
        valueIdentifier: ret,
        stats: [
          { title: t('your_deposit'), value: formatCurrency(r.deposit) },
          { title: t('your_equity'), value: formatCurrency(r.equity) },
        ],
      };
    }
    case 'points': {
      const r = record as Extract<ShareCardRecord, { totalPoints: number }>;
      return {
        title: r.pointsTitle,
        value: `${floor2(r.totalPoints)} ${t('points')}`,
        valueIdentifier: null,
        stats: [
          { title: t('rank'), value: `#${r.rank}` },
          ...(showAmount ? [{ title: t('referral_points'), value: String(floor2(r.referralPoints)) }] : []),
        ],
      };
    }
    default:
      return positionCard(record as PositionCardRecord, options.market, showAmount, t);
  }
}
