// The positions table's share button: fills the share-card store with the position's card.
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../analytics';
import { Icon, useAccountExists, useResponsive } from '../ui';
import { formatPercent } from '../../core/format/numberFormat';
import { selectRwaCoins } from '../../core/selectors/tokenSelectors';
import { useAppStore } from '../../core/store';
import type { PositionCardRecord } from './cardRecords';
import { useSharableCardStore } from './shareCardStores';

export interface SharedPosition {
  marketId: number;
  market: { symbol: string };
  isLong: boolean;
  sizeCoin: number;
  avgEntryPrice: number;
  markPrice: number | null;
  unrealizedPnl: number | null;
  unrealizedPnlPercentage: number | null;
}

/** The icon sits in the desktop profit cell; phones get the text button of the card's actions instead. */
export function PositionShareButton({
  accountIndex,
  row,
  asText = false,
}: {
  accountIndex: number;
  row: SharedPosition;
  asText?: boolean;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const exists = useAccountExists();
  const setCard = useSharableCardStore((s) => s.setSharableCard);
  if (!exists || isMobile !== asText) return null;
  const symbol = row.market.symbol;
  const label = t('share_position_pnl', { symbol });
  const share = (e: { stopPropagation(): void }) => {
    e.stopPropagation();
    analytics.track(ANALYTICS_EVENTS.PNL_POSITION_SHARE_CLICKED, { market: symbol });
    const s = useAppStore.getState();
    const id = String(row.marketId);
    const position = (s.accounts[String(accountIndex)]?.positions as Record<string, { initial_margin_fraction?: unknown }> | undefined)?.[
      id
    ];
    const stats = s.perpsMarketsStats[id];
    const mid = stats?.mid_price ?? NaN;
    const fraction = Number(position?.initial_margin_fraction) || undefined;
    const record: PositionCardRecord = {
      marketId: row.marketId,
      isShort: !row.isLong,
      initialMarginFraction: fraction,
      gainLossPercentage: formatPercent((row.unrealizedPnlPercentage ?? 0) / 100),
      pnl: row.unrealizedPnl ?? 0,
      entryPrice: row.avgEntryPrice,
      markPrice: row.markPrice ?? 0,
      midPrice: Number.isFinite(mid) && mid > 0 ? mid : undefined,
      priceType: selectRwaCoins(s).has(symbol) ? 'mid' : 'mark',
      size: row.sizeCoin,
    };
    setCard(record);
  };
  if (asText) {
    return (
      <button type="button" className="qp-text-button" aria-label={label} data-testid="position-share-button" onClick={share}>
        {t('share')}
      </button>
    );
  }
  return (
    <button type="button" className="qp-icon-button" aria-label={label} title={label} data-testid="position-share-button" onClick={share}>
      <Icon icon="share" className="q-size-14" />
    </button>
  );
}
