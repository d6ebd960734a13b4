import { useTranslation } from 'react-i18next';
import { isSafeHttpUrl } from '../../../app/i18n/markup';
import { Tooltip } from '../../../app/ui/Tooltip';
import { Icon } from '../../../app/ui/Icon';
import { useResponsive } from '../../../app/ui/responsive';

/** Where a market's price comes from, when the token texts say so; desktop only, clicks stay off the row. */
export function PriceSourceInfo({ symbol }: { symbol: string }) {
  const { t, i18n } = useTranslation('tokens');
  const { isMobile } = useResponsive();
  const key = symbol.toLowerCase();
  const text = (suffix: string) => (i18n.exists(`${key}${suffix}`, { ns: 'tokens' }) ? String(t(`${key}${suffix}`)) : '');
  const source = text('_price_source');
  const link = text('_price_link');
  const tracking = text('_underlying_tracking');
  if (isMobile || !(source || link || tracking)) return null;
  const stop = (e: { stopPropagation(): void }) => e.stopPropagation();
  return (
    <Tooltip
      interactive
      side="right"
      title={
        <span className="qi-stack" role="presentation" onClick={stop} data-testid={`price-source-${symbol}`}>
          {tracking && <span>{tracking}</span>}
          {source && (
            <span>
              {t('market_price_source', { ns: 'translations' })}: {source}
            </span>
          )}
          {isSafeHttpUrl(link) && (
            <a href={link} target="_blank" rel="noopener noreferrer">
              {t('market_price_link', { ns: 'translations' })}
            </a>
          )}
        </span>
      }
    >
      <span className="q-info-trigger" role="presentation" onClick={stop}>
        <span role="img" aria-label={t('market_price_source', { ns: 'translations' })}>
          <Icon icon="info" className="q-size-14" />
        </span>
      </span>
    </Tooltip>
  );
}
