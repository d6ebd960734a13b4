// The close-position form's button: the close form's checks, then one reduce-only order.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { playSound } from '../../../app/sounds/playSound';
import { Button } from '../../../app/ui/Button';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { selectCurrentMarketPosition } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm } from '../../../core/store/orderFormActions';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { usePlaceOrder } from '../placement/usePlacement';
import { canClose, closeButtonState, type CloseButtonState } from './closeButtonState';
import { closeOrderRequest } from './closeRequest';

const CLOSE_POSITION_BUTTON_ID = 'close-position-button';

export function ClosePositionButton() {
  const { t } = useTranslation();
  const place = usePlaceOrder();
  const once = useSingleFlight();
  const canTrade = useCanTrade();
  // A text is stable between renders, so the button re-renders only when its state changes.
  const stateText = useAppStore((s) => JSON.stringify(closeButtonState(s, canTrade)));
  const state = useMemo(() => JSON.parse(stateText) as CloseButtonState, [stateText]);

  if (state.kind === 'hidden') return null;
  if (state.kind === 'loading')
    return <Button className="q-w-full" variant="danger" isLoading disabled dataTestId="close-position-loading" />;
  if (state.kind === 'blocked') {
    return <Button className="q-w-full" variant="danger" text={t(state.key)} disabled dataTestId="close-position-blocked" />;
  }

  const click = () =>
    once((done) => {
      const s = useAppStore.getState();
      // Checked again on the press: the store may have moved since this render.
      const req = canClose(closeButtonState(s, canTrade)) ? closeOrderRequest(s) : null;
      if (!req) return done();
      const position = selectCurrentMarketPosition(s)!;
      analytics.track(ANALYTICS_EVENTS.CLOSE_POSITION_BUTTON_CLICKED, {
        marketId: req.market.market_id,
        positionSize: position.position,
        positionSide: position.sign === 1 ? 'long' : 'short',
      });
      place.mutate(req, {
        onSuccess: () => {
          if (useAppStore.getState().preferences.funMode) playSound('closePosition');
          setDisplayedForm({ type: 'placeOrder' });
        },
        onSettled: done,
      });
    });

  return (
    <Button
      id={CLOSE_POSITION_BUTTON_ID}
      className="q-w-full"
      variant="danger"
      text={t('close_position')}
      disabled={state.disabled || place.isPending}
      isLoading={place.isPending}
      dataTestId={CLOSE_POSITION_BUTTON_ID}
      onClick={click}
    />
  );
}
