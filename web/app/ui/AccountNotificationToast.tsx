import { lightFormat as format } from 'date-fns';
import { useEffect, useEffectEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMarketPrice, formatSize, getBaseSymbol, getQuoteSymbol } from '../../core/format';
import { DATE_FORMATS } from '../../core/format/dateFormats';
import { usePreference } from '../../core/preferences';
import { useAppStore } from '../../core/store';
import { playSound } from '../sounds/playSound';
import { NotificationCard, NotificationHeader, NotificationRow, NotificationSection } from './Notification';
import { toast, type ToastId } from './toast';

/** A notification as the stream hands it over; only liquidations and deleverages draw. */
export interface AccountNotification {
  id?: string | number;
  kind?: string;
  content?: unknown;
}

interface LiquidationContent {
  market_index: number;
  size: number | string;
  usdc_amount: number | string;
  timestamp: number;
}

function liquidationContent(content: unknown): LiquidationContent | null {
  if (typeof content !== 'object' || content === null) return null;
  const { market_index, size, usdc_amount, timestamp } = content as Record<string, unknown>;
  const amount = (v: unknown) => typeof v === 'number' || typeof v === 'string';
  if (!amount(size) || !amount(usdc_amount) || typeof timestamp !== 'number') return null;
  return { market_index: Number(market_index), size, usdc_amount, timestamp };
}

/** Timestamps may come in seconds or milliseconds. */
const toMs = (t: number) => (t < 1e12 ? t * 1000 : t);

/** The toast of a liquidation or deleverage of the account; other kinds draw nothing. */
export function AccountNotificationToast({ data, toastId }: { data: AccountNotification; toastId: ToastId }) {
  const { t } = useTranslation();
  const [funMode] = usePreference('funMode');
  const [dateFormatting] = usePreference('dateFormatting');
  const kind = data.kind ?? '';
  const content = liquidationContent(data.content);
  const relevant = (kind === 'liquidation' || kind === 'deleverage') && content !== null;
  // Once per toast, when it is shown.
  const onShown = useEffectEvent(() => {
    if (funMode && relevant) playSound('liquidation');
  });
  useEffect(() => onShown(), []);
  const market = useAppStore((s) => {
    const id = String(content?.market_index);
    return s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id];
  });
  if (!relevant || !content) return null;
  const isDeleverage = kind === 'deleverage';
  const formats = DATE_FORMATS[dateFormatting ?? 'M/d/yyyy'] ?? DATE_FORMATS['M/d/yyyy'];
  return (
    <NotificationCard variant={isDeleverage ? 'error' : 'warning'}>
      <NotificationHeader
        title={<span className={isDeleverage ? 'q-fg-danger' : 'q-fg-warning'}>{t(kind)}</span>}
        onClose={() => toast.dismiss(toastId)}
      />
      <p>{t(isDeleverage ? 'deleverage_notification_description' : 'liquidation_notification_description')}</p>
      <NotificationRow label={t('market')} value={market ? getBaseSymbol(market) : '-'} />
      <NotificationRow
        label={t('size')}
        value={market ? `${formatSize(Number(content.size), market)} ${getBaseSymbol(market)}` : String(content.size)}
      />
      <NotificationRow
        label={t('value')}
        value={market ? `${formatMarketPrice(Number(content.usdc_amount), market)} ${getQuoteSymbol(market)}` : String(content.usdc_amount)}
      />
      <NotificationSection>{format(toMs(content.timestamp), formats.MONTH_DAY_HOUR_MINUTE_SECOND)}</NotificationSection>
    </NotificationCard>
  );
}
