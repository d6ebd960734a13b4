// Moves one asset's amount between the spot holding and the margin it backs.
import Decimal from 'decimal.js';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { Input } from '../../../app/ui/Input';
import { Modal } from '../../../app/ui/Modal';
import { StatItem } from '../../../app/ui/Stat';
import { formatCurrency, formatLeverage, formatPercent } from '../../../core/format/numberFormat';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import {
  selectAssetBalance,
  selectAssetStats,
  selectCrossPositions,
  selectCrossTotalAccountValue,
  selectPositionsMarkPrices,
  selectTransferableAmount,
} from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { computeLeverage } from '../../../trading/accountMath/accountFigures';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';
import { AssetMarginLegend, AssetMarginUsageBar } from './AssetMarginUsageBar';
import { boundTexts, canConfirm, marginBounds, marginChange, portfolioMarginAfter, type MarginFormInput } from './marginForm';
import type { AssetBalanceLike, AssetMeta } from './marginUsage';
import { useMarginTransfer } from './useMarginTransfer';

export interface MarginFormAsset extends AssetMeta {
  decimals: number;
  global_supply_cap?: string;
  loan_to_value?: string;
}

const num = (v: unknown) => (v == null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));
type Sel<T> = (s: unknown, p?: { assetId: number }) => T;

export function AssetMarginModeForm({ asset, onClose }: { asset: MarginFormAsset; onClose: () => void }) {
  const { t } = useTranslation();
  const p = { assetId: asset.asset_id };
  const balance = useAppStore((s) => (selectAssetBalance as Sel<AssetBalanceLike | undefined>)(s, p));
  const stats = useAppStore((s) => (selectAssetStats as Sel<{ total_supplied?: number; index_price?: number } | undefined>)(s, p));
  const transferable = useAppStore((s) => (selectTransferableAmount as Sel<number | null>)(s, p)) ?? 0;
  const value = useAppStore(selectCrossTotalAccountValue as Sel<number | null>);
  const marks = useAppStore(selectPositionsMarkPrices as Sel<Parameters<typeof computeLeverage>[1]>);
  const positions = useAppStore(selectCrossPositions as Sel<Parameters<typeof computeLeverage>[2]>);
  const transfer = useMarginTransfer();
  const once = useSingleFlight();

  const current = num(balance?.margin_balance) ?? 0;
  const input: MarginFormInput = {
    balance: num(balance?.balance) ?? 0,
    marginBalance: current,
    transferable,
    userCap: num(asset.user_supply_cap) ?? 0,
    globalCap: num(asset.global_supply_cap) ?? 0,
    totalSupplied: stats ? (num(stats.total_supplied) ?? 0) : null,
  };
  const fills = boundTexts(marginBounds(input), asset.decimals);
  const [text, setText] = useState(() => new Decimal(current).toFixed(asset.decimals));
  const next = num(text) ?? current;
  const change = marginChange(current, next);
  const indexPrice = num(stats?.index_price);
  const ltv = num(asset.loan_to_value) ?? 0;
  const after = portfolioMarginAfter(value, change, indexPrice, ltv);
  const money = (v: number | null) => (v == null ? '-' : formatCurrency(v));
  const lev = (v: number | null) => (v == null ? '-' : formatLeverage(v));

  return (
    <Modal open onOpenChange={(open) => !open && onClose()} title={t('margin_mode')} dataTestId="asset-margin-mode-form">
      <div className="qa-stack">
        <AssetMarginUsageBar asset={asset} balance={balance} />
        <AssetMarginLegend />
        <StatItem
          title={t('margined_asset_amount', { asset: asset.symbol })}
          value={floorToFixed(current, asset.decimals)}
          updatedValue={floorToFixed(next, asset.decimals)}
        />
        <div className="qa-inline">
          <Button size="sm" variant="neutral" text={t('min')} dataTestId="asset-margin-min" onClick={() => setText(fills.min)} />
          <Input
            aria-label={t('margined_asset_amount', { asset: asset.symbol })}
            data-testid="asset-margin-amount"
            inputMode="decimal"
            placeholder="0.00"
            value={text}
            rightSlot={asset.symbol}
            onChange={(e) => {
              const clean = sanitizeDecimalText(e.target.value, asset.decimals);
              if (clean != null) setText(clean);
            }}
          />
          <Button size="sm" variant="neutral" text={t('max')} dataTestId="asset-margin-max" onClick={() => setText(fills.max)} />
        </div>
        <StatItem title={t('margin_cap')} value={String(asset.user_supply_cap ?? '-')} />
        <StatItem
          title={t('portfolio_margin_title')}
          explanation={t('portfolio_margin_description')}
          value={money(value)}
          updatedValue={money(after)}
        />
        <StatItem
          title={t('cross_leverage_title')}
          explanation={t('cross_leverage_description')}
          value={lev(computeLeverage(value, marks, positions))}
          updatedValue={lev(computeLeverage(after, marks, positions))}
        />
        <StatItem title={t('loan_to_value_title')} explanation={t('loan_to_value_description')} value={formatPercent(ltv)} />
        <StatItem title={t('index_price')} value={indexPrice == null ? '-' : floorToFixed(indexPrice, asset.decimals)} />
        <Button
          text={t('confirm')}
          isLoading={transfer.isPending}
          disabled={!canConfirm(input, text)}
          dataTestId="asset-margin-confirm"
          onClick={() => once((done) => transfer.mutate({ assetMeta: asset, amount: change }, { onSuccess: onClose, onSettled: done }))}
        />
      </div>
    </Modal>
  );
}
