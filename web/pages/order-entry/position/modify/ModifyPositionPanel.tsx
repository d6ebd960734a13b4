// Take-profit and stop-loss for the current market's position, entire or partial.
import { useEffect, useEffectEvent, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button, TextButton } from '../../../../app/ui/Button';
import { Checkbox } from '../../../../app/ui/Checkbox';
import { Icon } from '../../../../app/ui/Icon';
import { Tabs } from '../../../../app/ui/Tabs';
import { Input } from '../../../../app/ui/Input';
import { selectCurrentMarketPosition } from '../../../../core/orderForm';
import { selectMarkPrice } from '../../../../core/selectors/statsSelectors';
import { selectLiqPrice } from '../../../../core/selectors/accountFigures';
import { selectPositionTiedSLOrder, selectPositionTiedTPOrder } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { createSlTpInput, setDisplayedForm } from '../../../../core/store/orderFormActions';
import type { Market } from '../../../../trading/referenceData/types';
import type { Position } from '../../../../trading/accountMath';
import { toScaledInteger } from '../../../../trading/orderModel/scaledInteger';
import type { SlTpInfo, SlTpInputValue } from '../../../../trading/scale/slTpConversion';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { EstimatedPnL, GainLossInput, SLTPLimitPriceInput, StopPriceInput, StopPriceSlider } from '../../inputs/slTp/SlTpFields';
import { PositionDetails } from '../../inputs/slTp/PositionDetails';
import { WarningBanners } from '../../inputs/slTp/WarningBanners';
import { Slider } from '../../inputs/slider/Slider';
import { useSingleFlight } from '../../../../app/ui/useSingleFlight';
import { acceptSizeText } from '../../inputs/slTp/priceText';
import { buildSlTpOrder } from '../slTp/buildSlTpOrder';
import { planSlTpOperations, type SlTpOperation, type TiedOrder } from '../slTp/planSlTpOperations';
import { useApplySlTpChanges } from '../slTp/useApplySlTpChanges';
import { validateSlTpTrigger, type SlTpValidation } from '../slTp/validateSlTpTrigger';
import { useModifyPositionModalStore, type ModifyPositionType } from './modifyPositionStore';
import { amountFromPercent, inputFromTiedOrder, partialAmountState, proposedLimitPrice, resolvePositionSlTp } from './positionSlTp';

export function ModifyPositionTypeSelector() {
  const { t } = useTranslation();
  const { type, setType } = useModifyPositionModalStore();
  return (
    <Tabs
      items={(['entire_position', 'partial_position'] as ModifyPositionType[]).map((k) => ({
        key: k,
        label: t(k, { defaultValue: k === 'entire_position' ? 'Entire Position' : 'Partial Position' }),
        testId: `tab-${k}`,
      }))}
      value={type}
      onChange={setType}
    />
  );
}

function ModifyPositionHeader() {
  const { t } = useTranslation();
  return (
    <div className="qo-close-header">
      <span>{t('tp/sl_positions', { defaultValue: 'TP/SL for Position' })}</span>
      <button type="button" aria-label="Close" onClick={() => setDisplayedForm({ type: 'placeOrder' })}>
        <Icon icon="x" className="q-size-12" />
      </button>
    </div>
  );
}

/** The panel as the order panel mounts it: header and tabs in the side panel, tabs alone in the modal. */
export function ModifyPositionPanel({ withHeader = true }: { withHeader?: boolean }) {
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  const market = useAppStore((s) => selectCurrentMarket(s));
  const type = useModifyPositionModalStore((s) => s.type);
  const has = !!position?.position && !!market;
  useEffect(() => {
    if (!has) setDisplayedForm({ type: 'placeOrder' });
  }, [has]);
  if (!has) return null;
  return (
    <div className="qi-modify-position" data-testid="modify-position-panel">
      {withHeader && <ModifyPositionHeader />}
      <ModifyPositionTypeSelector />
      {type === 'entire_position' ? (
        <EntirePositionForm position={position} market={market} />
      ) : (
        <PartialPositionForm position={position} market={market} />
      )}
    </div>
  );
}

function useMarkAndLiq(marketId: number) {
  const mark = useAppStore((s) => selectMarkPrice(s, { marketId }) ?? 0);
  const liq = useAppStore((s) => selectLiqPrice(s, { marketId }));
  const slippage = useAppStore((s) => s.preferences.maxSLTPSlippage);
  return { mark, liq: liq ?? null, slippage };
}

interface BlockProps {
  isSL: boolean;
  market: Market;
  position: Position;
  input: SlTpInputValue;
  info: SlTpInfo;
  validation: SlTpValidation;
  setInput: (update: (prev: SlTpInputValue) => SlTpInputValue) => void;
  slippage: number;
  /** The size the figures convert on: the whole position, or the partial form's amount. */
  orderSize: number;
}

function SlTpBlock({ isSL, market, position, input, info, validation, setInput, slippage, orderSize }: BlockProps) {
  const { t } = useTranslation();
  const type = isSL ? 'stop_loss' : 'take_profit';
  const report = (kind: 'triggerPrice' | 'usd' | 'percent', value: string) => {
    setInput((prev) => {
      const next = { ...prev, input: kind, value };
      const trigger = resolvePositionSlTp(position, market, next, isSL, orderSize).triggerPrice;
      return { ...next, limitPrice: proposedLimitPrice(trigger, position, slippage, market.price_decimals) };
    });
  };
  return (
    <div className="qi-sltp-child" data-testid={`position-${type}`}>
      <div className="qi-row-2">
        <StopPriceInput market={market} type={type} value={info.triggerPrice} onChange={report} />
        <GainLossInput type={type} amount={info.amount} percentage={info.percentage} onChange={report} />
      </div>
      <StopPriceSlider type={type} percentage={info.percentage} onChange={report} />
      <div className="qi-row">
        <Checkbox
          label={t('limit')}
          checked={input.isLimit}
          data-testid={`${type}-limit`}
          onChange={() => setInput((p) => ({ ...p, isLimit: !p.isLimit }))}
        />
        {info.triggerPrice !== '' && (
          <TextButton text={t('clear')} dataTestId={`${type}-clear`} onClick={() => setInput(() => createSlTpInput())} />
        )}
      </div>
      {input.isLimit && <SLTPLimitPriceInput value={input.limitPrice} market={market} setSLTP={setInput} testId={`${type}-limit-price`} />}
      <EstimatedPnL type={isSL ? 'loss' : 'gain'} invalid={validation.isBlocking} amount={info.amount} percentage={info.percentage} />
    </div>
  );
}

function useSlTpSide(position: Position, market: Market, isSL: boolean, orderSize: number, mark: number, liq: number | null) {
  const [input, setInputState] = useState<SlTpInputValue>(() => createSlTpInput());
  const setInput = (update: (prev: SlTpInputValue) => SlTpInputValue) => setInputState((p) => update(p));
  const info = resolvePositionSlTp(position, market, input, isSL, orderSize);
  const validation = validateSlTpTrigger({
    trigger: info.triggerPrice,
    isSL,
    isShort: position.sign === -1,
    markPrice: mark,
    liquidationPrice: liq,
    priceDecimals: market.price_decimals,
    isLimit: input.isLimit,
    limitPrice: input.limitPrice,
  });
  return { input, setInput, setInputState, info, validation };
}

type Side = ReturnType<typeof useSlTpSide>;

function buildFor(
  side: Side,
  isSL: boolean,
  position: Position,
  market: Market,
  accountIndex: number,
  slippage: number,
  now: number,
  baseAmount = 0,
) {
  return buildSlTpOrder({
    accountIndex,
    market,
    position,
    isSL,
    isLimit: side.input.isLimit,
    triggerPrice: side.info.triggerPrice,
    limitPrice: side.input.isLimit ? side.input.limitPrice : null,
    maxSlTpSlippage: slippage,
    baseAmount,
    now,
  });
}

function FormBody({
  position,
  market,
  sl,
  tp,
  liq,
  slippage,
  orderSize,
}: {
  position: Position;
  market: Market;
  sl: Side;
  tp: Side;
  liq: number | null;
  slippage: number;
  orderSize: number;
}) {
  return (
    <>
      <PositionDetails position={position} />
      <SlTpBlock
        isSL={false}
        market={market}
        position={position}
        input={tp.input}
        info={tp.info}
        validation={tp.validation}
        setInput={tp.setInput}
        slippage={slippage}
        orderSize={orderSize}
      />
      <SlTpBlock
        isSL
        market={market}
        position={position}
        input={sl.input}
        info={sl.info}
        validation={sl.validation}
        setInput={sl.setInput}
        slippage={slippage}
        orderSize={orderSize}
      />
      <WarningBanners isShort={position.sign === -1} liquidationPrice={liq} slValidation={sl.validation} tpValidation={tp.validation} />
    </>
  );
}

const toTied = (o: Record<string, unknown> | undefined): TiedOrder | undefined =>
  o
    ? { order_id: o.order_id as string, type: String(o.type), price: o.price as number, trigger_price: o.trigger_price as number }
    : undefined;

function EntirePositionForm({ position, market }: { position: Position; market: Market }) {
  const { t } = useTranslation();
  const { mark, liq, slippage } = useMarkAndLiq(market.market_id);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const tiedSL = toTied(useAppStore((s) => selectPositionTiedSLOrder(s, { marketId: market.market_id })));
  const tiedTP = toTied(useAppStore((s) => selectPositionTiedTPOrder(s, { marketId: market.market_id })));
  const sl = useSlTpSide(position, market, true, position.position, mark, liq);
  const tp = useSlTpSide(position, market, false, position.position, mark, liq);
  const apply = useApplySlTpChanges();
  // The button is only disabled once the pending state renders: one send per click burst.
  const once = useSingleFlight();
  const slKey = tiedSL ? `${tiedSL.order_id}:${tiedSL.type}:${tiedSL.price}:${tiedSL.trigger_price}` : '';
  const tpKey = tiedTP ? `${tiedTP.order_id}:${tiedTP.type}:${tiedTP.price}:${tiedTP.trigger_price}` : '';
  // Reload whenever the tied orders change on the exchange.
  const reloadSl = useEffectEvent(() => sl.setInputState(inputFromTiedOrder(tiedSL, market.price_decimals, createSlTpInput())));
  const reloadTp = useEffectEvent(() => tp.setInputState(inputFromTiedOrder(tiedTP, market.price_decimals, createSlTpInput())));
  useEffect(() => reloadSl(), [slKey]);
  useEffect(() => reloadTp(), [tpKey]);

  const plan = (now: number): SlTpOperation[] => [
    ...planSlTpOperations(accountIndex, market, buildFor(sl, true, position, market, accountIndex, slippage, now), tiedSL),
    ...planSlTpOperations(accountIndex, market, buildFor(tp, false, position, market, accountIndex, slippage, now), tiedTP),
  ];
  const ops = plan(Date.now());
  const disabled =
    ops.length === 0 ||
    sl.validation.isBlocking ||
    tp.validation.isBlocking ||
    sl.validation.limitPriceMissing ||
    tp.validation.limitPriceMissing;
  return (
    <div data-testid="entire-position-form">
      <FormBody position={position} market={market} sl={sl} tp={tp} liq={liq} slippage={slippage} orderSize={position.position} />
      <Button
        className="q-w-full"
        variant="neutral"
        text={t('submit')}
        disabled={disabled || apply.isPending}
        isLoading={apply.isPending}
        dataTestId="modify-position-submit"
        onClick={() =>
          once((done) =>
            apply.mutate(
              { diffs: plan(Date.now()), position },
              { onSuccess: () => setDisplayedForm({ type: 'placeOrder' }), onSettled: done },
            ),
          )
        }
      />
    </div>
  );
}

function PartialPositionForm({ position, market }: { position: Position; market: Market }) {
  const { t } = useTranslation();
  const { mark, liq, slippage } = useMarkAndLiq(market.market_id);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const [amount, setAmount] = useState('');
  const state = partialAmountState(amount, position.position);
  const orderSize = Math.min(position.position, Number(amount) || 0);
  const sl = useSlTpSide(position, market, true, orderSize, mark, liq);
  const tp = useSlTpSide(position, market, false, orderSize, mark, liq);
  const apply = useApplySlTpChanges();
  const once = useSingleFlight();
  const filled = sl.input.value !== '' || tp.input.value !== '';
  const units = toScaledInteger(amount || '0', market.size_decimals) || 0;
  const plan = (now: number): SlTpOperation[] => [
    ...planSlTpOperations(accountIndex, market, buildFor(sl, true, position, market, accountIndex, slippage, now, units)),
    ...planSlTpOperations(accountIndex, market, buildFor(tp, false, position, market, accountIndex, slippage, now, units)),
  ];
  const disabled =
    sl.validation.isBlocking ||
    tp.validation.isBlocking ||
    state.overPosition ||
    state.amountMissing ||
    !filled ||
    sl.validation.limitPriceMissing ||
    tp.validation.limitPriceMissing;
  return (
    <div data-testid="partial-position-form">
      <Input
        label={t('amount')}
        inputMode="decimal"
        value={amount}
        data-testid="partial-amount"
        rightSlot={<span>{market.symbol}</span>}
        onChange={(e) => {
          const clean = acceptSizeText(e.target.value, market.size_decimals);
          if (clean !== null) setAmount(clean);
        }}
      />
      <Slider
        value={Math.min(100, state.percent)}
        onValueChange={(p) => setAmount(amountFromPercent(p, position.position, market.size_decimals))}
        dataTestId="partial-slider"
      />
      {state.overPosition && (
        <div className="qi-banner qi-banner-danger" role="alert" data-testid="max-qty">
          {t('max_qty_to_close_is', { value: position.position, defaultValue: 'Max Quantity to close is {{value}}' })}
        </div>
      )}
      {state.amountMissing && filled && (
        <div className="qi-banner qi-banner-warning" role="alert">
          {t('enter_amount_to_enable_gain_loss')}
        </div>
      )}
      <FormBody position={position} market={market} sl={sl} tp={tp} liq={liq} slippage={slippage} orderSize={orderSize} />
      <Button
        className="q-w-full"
        variant="neutral"
        text={t('submit')}
        disabled={disabled || apply.isPending}
        isLoading={apply.isPending}
        dataTestId="modify-position-submit"
        onClick={() =>
          once((done) =>
            apply.mutate(
              { diffs: plan(Date.now()), position },
              { onSuccess: () => setDisplayedForm({ type: 'placeOrder' }), onSettled: done },
            ),
          )
        }
      />
    </div>
  );
}
