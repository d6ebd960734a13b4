// Adds margin to, or takes surplus margin from, an isolated position of the current account.
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { Input } from '../../../app/ui/Input';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { formatCurrency, formatPriceFixed } from '../../../core/format/numberFormat';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { queryClient } from '../../../core/queryClient';
import { selectRawPosition } from '../../../core/selectors/accountSelectors';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { selectMarkPrice } from '../../../core/selectors/statsSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { useAvailableCollateral } from '../../../stream/pools/equity';
import { sendUpdateMargin } from '../../../tx/builders/sendAccountTxs';
import type { Position } from '../../../trading/accountMath/types';
import { TabBar } from '../../../app/ui/TabBar';
import {
  canConfirmAmount,
  marginPreview,
  maxFill,
  removableMargin,
  toUsdcUnits,
  type MarginDirection,
  type MarginSide,
} from './marginMath';

type Market = { symbol: string; market_id: number; price_decimals: number; size_decimals: number; maintenance_margin_fraction?: number };

export function ModifyMarginModal({ marketId, onClose }: { marketId: number | null; onClose: () => void }) {
  const { t } = useTranslation();
  const position = useAppStore((s) => (marketId === null ? undefined : selectRawPosition(s, { marketId })));
  const mark = useAppStore((s) => (marketId === null ? 0 : selectMarkPrice(s, { marketId }) || 0));
  const market = useAppStore((s) =>
    marketId === null ? undefined : (selectPerpsOrderBookMetas(s) as Record<string, Market | undefined>)[marketId],
  );
  const collateral = useAvailableCollateral();
  const [direction, setDirection] = useState<MarginDirection>('add');
  const [amount, setAmount] = useState('');

  const reset = () => {
    setAmount('');
    setDirection('add');
    onClose();
  };
  const once = useSingleFlight();
  const update = useMutation(
    {
      mutationFn: (p: { marketId: number; usdcAmount: number; direction: number }) =>
        sendUpdateMargin({ accountIndex: useAppStore.getState().accountIndex, ...p }),
      onSuccess: () => toast.success(t('margin_updated_successfully')),
      onError: (e) => void toastApiError(e),
      onSettled: reset,
    },
    queryClient,
  );

  if (marketId === null || !position || !market) return null;
  const maximum = direction === 'add' ? (collateral ?? 0) : removableMargin(position, mark);
  const preview = marginPreview(position, mark, Number(market.maintenance_margin_fraction) || 0, Number(amount) || 0, direction);
  const both = <K extends keyof MarginSide>(key: K, show: (v: NonNullable<MarginSide[K]>) => string) => {
    const [a, b] = [preview.before[key], preview.after[key]];
    return a === null || b === null ? 'N/A' : `${show(a)} → ${show(b)}`;
  };
  const tabs = [
    { key: 'add', text: t('add_margin', 'Add Margin'), tabDataTestId: 'margin-direction-add' },
    { key: 'subtract', text: t('sub_margin', 'Subtract Margin'), tabDataTestId: 'margin-direction-subtract' },
  ];
  return (
    <ResponsiveModal
      open
      onOpenChange={(o) => (o ? undefined : reset())}
      title={t('modify_margin')}
      dataTestId="modify-margin-modal"
      buttons={
        <Button
          className="q-w-full"
          variant="neutral"
          text={t('confirm')}
          dataTestId="modify-margin-confirm"
          disabled={!canConfirmAmount(amount, maximum) || update.isPending}
          isLoading={update.isPending}
          onClick={() =>
            once((done) =>
              update.mutate({ marketId, usdcAmount: toUsdcUnits(amount), direction: direction === 'add' ? 1 : 0 }, { onSettled: done }),
            )
          }
        />
      }
    >
      <p className="qp-modal-text">{t('modify_margin_description')}</p>
      <TabBar
        tabs={tabs}
        selectedTabKey={direction}
        noIndicator
        className="qp-margin-tabs"
        setSelectedTabKey={(k) => {
          setDirection(k as MarginDirection);
          setAmount('');
        }}
      />
      <div className="qp-margin-row">
        <span>{t('max_available')}</span>
        <span data-testid="margin-max-available">{formatCurrency(Number(maxFill(maximum)))}</span>
      </div>
      <Input
        label={t('amount')}
        placeholder="0.00"
        inputMode="decimal"
        value={amount}
        data-testid="margin-amount-input"
        rightSlot={
          <button type="button" className="qp-link-button" data-testid="margin-max-button" onClick={() => setAmount(maxFill(maximum))}>
            {t('max')}
          </button>
        }
        onChange={(e) => {
          const next = sanitizeDecimalText(e.target.value, 2);
          if (next !== null) setAmount(next);
        }}
      />
      <dl className="qp-margin-preview">
        <dt>{t('margin')}</dt>
        <dd data-testid="margin-preview-margin">{`${formatCurrency(preview.before.margin)} → ${formatCurrency(preview.after.margin)}`}</dd>
        <dt>{t('est_liq_price')}</dt>
        <dd data-testid="margin-preview-liq">{both('liquidationPrice', (v) => formatPriceFixed(v, market))}</dd>
        <dt>{t('leverage_title')}</dt>
        <dd data-testid="margin-preview-leverage">{both('leverage', (v) => `${v.toFixed(2)}x`)}</dd>
      </dl>
    </ResponsiveModal>
  );
}
