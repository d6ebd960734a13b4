// The place-order form's take-profit/stop-loss section and its reduce-only box.
import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Checkbox } from '../../../../app/ui/Checkbox';
import { Tooltip } from '../../../../app/ui/Tooltip';
import { useResponsive } from '../../../../app/ui/responsive';
import { selectStopLossInfo, selectTakeProfitInfo } from '../../../../core/orderForm';
import { selectOrderKind } from '../../../../core/selectors/params';
import { useAppStore } from '../../../../core/store/appStore';
import { resetSlTpInputs, setStopLossInput, setTakeProfitInput, toggleReduceOnly } from '../../../../core/store/orderFormActions';
import type { SlTpInput } from '../../../../core/store/types';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../../../../core/selectors/marketSelectors';
import { selectReduceOnly } from '../../../../core/selectors/orderFormSelectors';
import type { SlTpInputValue } from '../../../../trading/scale/slTpConversion';
import { GainLossInput, SLTPLimitPriceInput, StopPriceInput } from './SlTpFields';

/** The switch applies to market and limit orders that may open a position. */
const slTpSwitchState = (kind: string, reduceOnly: boolean) => ({
  shown: kind === 'market' || kind === 'limit',
  usable: (kind === 'market' || kind === 'limit') && !reduceOnly,
});

function ChildRow({ which }: { which: 'takeProfit' | 'stopLoss' }) {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const input = useAppStore((s) => s[which]);
  const info = useAppStore((s) => (which === 'stopLoss' ? selectStopLossInfo(s) : selectTakeProfitInfo(s)));
  const type = which === 'stopLoss' ? 'stop_loss' : 'take_profit';
  const report = which === 'stopLoss' ? setStopLossInput : setTakeProfitInput;
  const setSLTP = (update: (prev: SlTpInputValue) => SlTpInputValue) => useAppStore.setState((s) => ({ [which]: update(s[which]) }));
  return (
    <div className="qi-sltp-child" data-testid={`sltp-${type}`}>
      <div className="qi-row-2">
        <StopPriceInput market={market} type={type} value={info.triggerPrice} onChange={report} />
        <GainLossInput type={type} amount={info.amount} percentage={info.percentage} onChange={report} />
      </div>
      <Checkbox
        label={t('limit')}
        checked={input.isLimit}
        data-testid={`${type}-limit`}
        onChange={() => setSLTP((p) => ({ ...p, isLimit: !p.isLimit }))}
      />
      {input.isLimit && <SLTPLimitPriceInput value={input.limitPrice} market={market} setSLTP={setSLTP} testId={`${type}-limit-price`} />}
    </div>
  );
}

export function ReduceOnlySLTP({ leftSlot }: { leftSlot?: ReactNode }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const kind = useAppStore((s) => selectOrderKind(s));
  const reduceOnly = useAppStore((s) => selectReduceOnly(s));
  const [ticked, setTicked] = useState(false);
  const { shown, usable } = slTpSwitchState(kind, reduceOnly);

  // Whenever the switch stops being usable the section closes and forgets its figures.
  useEffect(() => {
    if (!usable && ticked) {
      setTicked(false);
      resetSlTpInputs();
    }
  }, [usable, ticked]);
  useEffect(() => () => resetSlTpInputs(), []);

  if (spot) return null;
  const open = usable && ticked;
  const sw = (
    <Checkbox
      label={t('tp_sl')}
      checked={open}
      disabled={!usable}
      data-testid="tp-sl-switch"
      onChange={() => {
        if (open) resetSlTpInputs();
        setTicked(!open);
      }}
    />
  );
  return (
    <div className="qi-reduce-only-sltp" data-testid="reduce-only-sltp">
      <div className="qi-row">
        {shown && (isMobile ? sw : <Tooltip title={t(usable ? 'sl_tp_explanation' : 'sl_tp_reduce_only_warning')}>{sw}</Tooltip>)}
        {leftSlot}
        <Checkbox label={t('reduce_only')} checked={reduceOnly} data-testid="reduce-only" onChange={toggleReduceOnly} />
      </div>
      {open && (
        <div className="qi-sltp-body">
          <ChildRow which="takeProfit" />
          <ChildRow which="stopLoss" />
        </div>
      )}
    </div>
  );
}
