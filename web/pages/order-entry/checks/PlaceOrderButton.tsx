import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { DepositCallToAction } from '../../../app/session/DepositCallToAction';
import { useChangeMarginMode } from '../position/leverage/useChangeMarginMode';
import { MarginMode } from '../../../trading/orderModel/accountEnums';
import { selectPerpsEquity } from '../../../core/selectors/accountFigures';
import { selectOrderKind } from '../../../core/selectors/params';
import { useAppStore } from '../../../core/store/appStore';
import { useCurrentAccountRecord, useIsPublicPoolAccount } from '../../../stream/queries/accountQueries';
import { useIsPoolFrozen } from '../../../stream/pools/equity';
import { getPlaceOrderText } from '../../../trading/presentation/orderTexts';
import { selectIsShort } from '../../../core/selectors/orderFormSelectors';
import { needsConfirmation } from './confirmation';
import { placeButtonState, type PlaceButtonEnv, type PlaceButtonState } from './placeButtonState';

const PLACE_ORDER_BUTTON_ID = 'place-order-button';

export function usePlaceButtonEnv(extra: Partial<PlaceButtonEnv> = {}): PlaceButtonEnv {
  const record = useCurrentAccountRecord();
  const equityKnown = useAppStore((s) => selectPerpsEquity(s) !== null);
  return {
    accountReady: record !== undefined && equityKnown,
    isPublicPool: useIsPublicPoolAccount(),
    poolFrozen: useIsPoolFrozen(),
    ...extra,
  };
}

export interface PlaceOrderButtonProps {
  placeOrder: () => void;
  isLoading: boolean;
  env?: Partial<PlaceButtonEnv>;
}

export function PlaceOrderButton({ placeOrder, isLoading, env: extra }: PlaceOrderButtonProps) {
  const { t } = useTranslation();
  const env = usePlaceButtonEnv(extra);
  // A text is stable between renders, so the button re-renders only when its state changes.
  const stateText = useAppStore((s) => JSON.stringify(placeButtonState(s, env)));
  const state = useMemo(() => JSON.parse(stateText) as PlaceButtonState, [stateText]);
  const kind = useAppStore((s) => selectOrderKind(s));
  const sell = useAppStore((s) => selectIsShort(s));
  const enable = useChangeMarginMode();
  const once = useSingleFlight();
  const variant = sell ? 'sellShort' : 'buyLong';

  if (state.kind === 'loading')
    return <Button className="q-w-full" variant={variant} isLoading disabled dataTestId="place-order-loading" />;
  if (state.kind === 'enableTrading') {
    return (
      <Button
        className="q-w-full"
        variant="primary"
        text={t('enable_trading')}
        isLoading={enable.isPending}
        onClick={() => once((done) => enable.mutate({ marginMode: MarginMode.ISOLATED }, { onSettled: done }))}
      />
    );
  }
  if (state.kind === 'blocked') {
    return (
      <>
        <Button className="q-w-full" variant={variant} text={t(state.key, state.params)} disabled dataTestId="place-order-blocked" />
        {state.showDeposit && <DepositCallToAction className="q-w-full" text="add_funds" />}
      </>
    );
  }
  const click = () => {
    // The store may have moved since this render: check again before anything leaves.
    const now = placeButtonState(useAppStore.getState(), env);
    if (now.kind !== 'place' || now.disabled) return;
    if (needsConfirmation(useAppStore.getState())) useAppStore.setState({ showConfirmOrder: true });
    else placeOrder();
  };
  return (
    <Button
      id={PLACE_ORDER_BUTTON_ID}
      className="q-w-full"
      variant={variant}
      text={getPlaceOrderText(kind, t)}
      disabled={state.disabled || isLoading}
      isLoading={isLoading}
      dataTestId={PLACE_ORDER_BUTTON_ID}
      onClick={click}
    />
  );
}
