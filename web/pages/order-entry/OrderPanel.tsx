// The trade page's order column: whichever form the store's displayedForm names.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../../app/ui/Modal';
import { useCanTrade } from '../../app/session/useAccountExistence';
import { useAppStore } from '../../core/store/appStore';
import { setDisplayedForm } from '../../core/store/orderFormActions';
import { useLayoutPreference } from '../../core/preferences/layout/layoutStore';
import { useOrderFormResets, usePrefillRepeatOrder } from './orderPanelHooks';
import { useRfqAvailability, useRfqTabGuard } from './rfq/rfqAvailability';
import {
  ClosePositionHeader,
  ClosePositionPlaceholder,
  ModifyOrderHeader,
  ModifyOrderPanel,
  ModifyPositionPanel,
  OrderSizeSection,
  RfqPanel,
  usePreloadRfqPanel,
} from './deferredForms';
import { RfqProvider } from './rfq/RfqProvider';
import { useRfqSideLock } from './rfq/useRfqSideLock';
import { BuySellToggle } from './form/BuySellToggle';
import { OrderTypeSelector } from './form/OrderTypeSelector';
import { PlaceOrder } from './form/PlaceOrder';

const ORDER_PANEL_ID = 'place-order';

type DisplayMode = 'side_panel' | 'modal';

const useDisplayMode = (): DisplayMode => useLayoutPreference('actionFormDisplayMode')[0];

export interface OrderPanelProps {
  /** The leverage, margin-mode and trading-mode buttons, when their feature provides them. */
  accountButtons?: React.ReactNode;
  /** Override the modify-position and modify-order forms (tests and harness pages). */
  modifyPosition?: React.ReactNode;
  modifyOrder?: React.ReactNode;
  /** The margin-call banner of the trade page. */
  footer?: React.ReactNode;
  displayMode?: DisplayMode;
}

export function OrderPanel(props: OrderPanelProps) {
  return (
    <RfqProvider>
      <OrderPanelBody {...props} />
    </RfqProvider>
  );
}

function OrderPanelBody({ accountButtons, modifyPosition, modifyOrder, footer, displayMode }: OrderPanelProps) {
  const { t } = useTranslation();
  const form = useAppStore((s) => s.displayedForm);
  const storedMode = useDisplayMode();
  const mode = displayMode ?? storedMode;
  const canTrade = useCanTrade();
  const ref = useRef<HTMLDivElement>(null);
  // The market's channels and the form resets on market and form changes.
  useOrderFormResets();
  useRfqTabGuard();
  usePrefillRepeatOrder();
  const { shouldShowRFQ, canShowRFQTab } = useRfqAvailability();
  usePreloadRfqPanel(canShowRFQTab);
  const sideLock = useRfqSideLock(shouldShowRFQ);
  const modal = mode === 'modal';
  const positionForm = modifyPosition ?? <ModifyPositionPanel withHeader={!modal} />;
  const orderForm = modifyOrder ?? <ModifyOrderPanel />;
  const formKey = form.type === 'modifyOrder' ? `modifyOrder:${form.orderId}` : form.type;

  useEffect(() => {
    if (!modal) ref.current?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
  }, [formKey, modal]);

  const backToPlace = () => setDisplayedForm({ type: 'placeOrder' });
  const showPlace = form.type === 'placeOrder' || (modal && form.type !== 'closePosition');

  return (
    <div id={ORDER_PANEL_ID} ref={ref} className="qo-panel" data-testid="order-panel">
      {canTrade && accountButtons}
      {showPlace && (
        <>
          <OrderTypeSelector />
          <BuySellToggle {...sideLock} />
          {shouldShowRFQ ? <RfqPanel /> : <PlaceOrder />}
        </>
      )}
      {form.type === 'closePosition' &&
        (modal ? (
          <>
            <OrderTypeSelector />
            <BuySellToggle />
            <ClosePositionPlaceholder />
            <Modal open onOpenChange={(open) => !open && backToPlace()} title={t('close_position')}>
              <OrderSizeSection />
            </Modal>
          </>
        ) : (
          <>
            <ClosePositionHeader />
            <OrderSizeSection />
          </>
        ))}
      {form.type === 'modifyPosition' &&
        (modal ? (
          <Modal open onOpenChange={(open) => !open && backToPlace()} title={t('tp/sl_positions')}>
            {positionForm}
          </Modal>
        ) : (
          positionForm
        ))}
      {form.type === 'modifyOrder' &&
        (modal ? (
          <Modal open onOpenChange={(open) => !open && backToPlace()} title={t('modify_order')}>
            {orderForm}
          </Modal>
        ) : (
          <>
            <ModifyOrderHeader />
            {orderForm}
          </>
        ))}
      {footer}
    </div>
  );
}
