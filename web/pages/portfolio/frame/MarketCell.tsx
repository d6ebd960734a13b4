// The first cell of the market tables: the side's bar and tint, the symbol, the maximum leverage
// (the current one in its tooltip) and, when asked for, a badge with the side.
import { useTranslation } from 'react-i18next';
import { Tooltip } from '../../../app/ui/Tooltip';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { useResponsive } from '../../../app/ui/responsive';
import { useAppStore } from '../../../core/store/appStore';
import { pressable } from '../../../app/ui/pressable';

const x = (v: number) => `${v.toFixed(1)}x`;

export function MarketCell({
  symbol,
  isLong,
  maxLeverage,
  leverage,
  sideText,
  onOpen,
}: {
  symbol: string;
  isLong: boolean;
  maxLeverage?: number | null;
  /** Infinite when the position's equity is gone; none while unknown. */
  leverage?: number | null;
  /** The badge's text; none for no badge. */
  sideText?: string;
  /** On a phone a tap on the cell opens the row's market. */
  onOpen?: () => void;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const badge = useAppStore((s) => !!s.preferences.showDirectionBadge) && sideText;
  const current = leverage === null || leverage === undefined ? '-' : Number.isFinite(leverage) ? x(leverage) : '∞';
  return (
    <span
      className={mergeClassNames('qp-market', isLong ? 'qp-market-long' : 'qp-market-short')}
      {...(isMobile && onOpen
        ? pressable((e) => {
            e.stopPropagation();
            onOpen();
          })
        : {})}
    >
      {symbol}
      {maxLeverage ? (
        isMobile ? (
          <span className="qp-leverage">{x(maxLeverage)}</span>
        ) : (
          <Tooltip title={`${current} | ${t('max')} ${x(maxLeverage)}`}>
            <span className="qp-leverage" data-testid="market-cell-leverage">
              {x(maxLeverage)}
            </span>
          </Tooltip>
        )
      ) : null}
      {badge && <span className="qp-badge">{sideText}</span>}
    </span>
  );
}
