// Start, end, count and skew of a scale order, with the ladder's preview.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../../app/analytics';
import { Button, TextButton } from '../../../../app/ui/Button';
import { Input } from '../../../../app/ui/Input';
import { Modal } from '../../../../app/ui/Modal';
import { useAccountExists, useIsGeoRestricted } from '../../../../app/session/useAccountExistence';
import { formatMarketPrice, formatSize } from '../../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../../core/format/marketSymbols';
import { selectBaseAmount, selectScaleLimitOrdersInBase, selectScaleMaxOrderCount } from '../../../../core/orderForm';
import { useAppStore } from '../../../../core/store/appStore';
import { setScaleEndPrice, setScaleOrderCount, setScaleSkew, setScaleStartPrice } from '../../../../core/store/orderFormActions';
import type { Market } from '../../../../trading/referenceData/types';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { selectScaleAverageLimitPrice } from '../../../../core/selectors/orderFormSelectors';
import { acceptPriceText } from '../slTp/priceText';
import { acceptOrderCount, acceptSkew, previewRows } from './scaleInputs';

const quoteSymbol = (m: Market) => (m.symbol.includes('/') ? m.symbol.split('/')[1] : 'USD');

export function ScaleOrderSection() {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const scale = useAppStore((s) => s.scale);
  const max = useAppStore(selectScaleMaxOrderCount);
  const premium = useAppStore((s) => s.userTier === 'premium');
  // Decimal rungs for display (the core names the scaled list the other way round).
  const rungs = useAppStore((s) => selectScaleLimitOrdersInBase(s));
  const average = useAppStore((s) => selectScaleAverageLimitPrice(s));
  const total = useAppStore((s) => Number(selectBaseAmount(s)) || 0);
  const exists = useAccountExists();
  // Both hooks run on every render (a short-circuit would change the hook order).
  const geoRestricted = useIsGeoRestricted();
  const canTrade = exists && !geoRestricted;
  const [countFocus, setCountFocus] = useState(false);
  const [preview, setPreview] = useState(false);
  if (!market) return null;
  const pd = market.price_decimals;
  const price = (set: (text: string) => void) => (e: React.ChangeEvent<HTMLInputElement>) => {
    const clean = acceptPriceText(e.target.value, pd);
    if (clean !== null) set(clean);
  };
  const showTierTip = countFocus && exists && !premium && Number(scale.orderCount) >= max;
  const rows = previewRows(rungs, total, Number(scale.startPrice) > Number(scale.endPrice));
  return (
    <div className="qi-scale" data-testid="scale-section">
      <div className="qi-row-2">
        <Input
          label={t('start')}
          inputMode="decimal"
          placeholder={(0).toFixed(pd)}
          value={scale.startPrice}
          rightSlot={quoteSymbol(market)}
          data-testid="scale-start"
          onChange={price(setScaleStartPrice)}
        />
        <Input
          label={t('end')}
          inputMode="decimal"
          placeholder={(0).toFixed(pd)}
          value={scale.endPrice}
          rightSlot={quoteSymbol(market)}
          data-testid="scale-end"
          onChange={price(setScaleEndPrice)}
        />
      </div>
      <div className="qi-row-2">
        <Input
          label={t('order_count', { defaultValue: 'Order Count' })}
          inputMode="numeric"
          value={scale.orderCount}
          data-testid="scale-count"
          onFocus={() => setCountFocus(true)}
          onBlur={() => setCountFocus(false)}
          onChange={(e) => {
            const next = acceptOrderCount(e.target.value, max);
            if (next !== null) setScaleOrderCount(next);
          }}
        />
        <Input
          label={t('size_skew', { defaultValue: 'Size Skew' })}
          title={t('scale_order_skew_tooltip')}
          inputMode="decimal"
          placeholder="0.00"
          value={scale.skew}
          data-testid="scale-skew"
          onChange={(e) => {
            const next = acceptSkew(e.target.value);
            if (next !== null) setScaleSkew(next);
          }}
        />
      </div>
      {showTierTip && (
        <div className="qi-tooltip" role="tooltip" data-testid="scale-tier-tip">
          {t('scale_order_count_limit', { count: max })}
          {canTrade && (
            <TextButton
              text={t('switch_to_premium_account')}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => {
                analytics.track('Tier Switch Button Clicked', { source: 'scale_order' });
                useAppStore.setState({ showAccountTierSwitch: true });
              }}
            />
          )}
        </div>
      )}
      {rungs.length > 0 && (
        <Button variant="secondary" size="sm" text={t('preview_order')} dataTestId="scale-preview" onClick={() => setPreview(true)} />
      )}
      {preview && (
        <Modal open onOpenChange={(o) => !o && setPreview(false)} title={t('preview')}>
          <div className="qi-row">
            <span className="qi-label">{t('average_entry_price')}</span>
            <span>
              {formatMarketPrice(average, market)} {quoteSymbol(market)}
            </span>
          </div>
          <div className="qi-label">{t('quantity_allocation')}</div>
          <table className="qi-table" data-testid="scale-preview-table">
            <thead>
              <tr>
                <th>{t('price')}</th>
                <th>{t('quantity')}</th>
                <th>{t('proportional')}</th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r, i) => (
                <tr key={i}>
                  <td>{formatMarketPrice(r.price, market)}</td>
                  <td>
                    {formatSize(r.size, market)} {getBaseSymbol(market)}
                  </td>
                  <td>{r.share}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </Modal>
      )}
    </div>
  );
}
