// The forms the panel shows only when the trader asks for them (modify an order, take profit and
// stop loss of a position, close a position, request for quote) load the first time they are shown, so the first
// screen downloads only the place-order form. Each stands in a small loader while it arrives.
import { lazy, Suspense, useEffect, type ComponentProps, type ComponentType, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { MatrixLoader } from '../../app/ui/MatrixLoader';
import './deferredForms.css';

const modifyOrder = () => import('./inputs/modifyOrder/ModifyOrderPanel');
const modifyPosition = () => import('./position/modify/ModifyPositionPanel');
const rfq = () => import('./rfq/RfqPanel');
const closePosition = () => import('./close/ClosePositionForm');

function FormLoader() {
  const { t } = useTranslation();
  return (
    <div className="qo-form-loader" role="status" aria-label={t('loading')}>
      <MatrixLoader pattern="pending" size="sm" />
    </div>
  );
}

function deferred<P extends object>(Loaded: ComponentType<P>, fallback: ReactNode) {
  return function Deferred(props: P) {
    return (
      <Suspense fallback={fallback}>
        <Loaded {...props} />
      </Suspense>
    );
  };
}

const ModifyPositionLoaded = lazy(() => modifyPosition().then((m) => ({ default: m.ModifyPositionPanel })));

export const ModifyOrderPanel = deferred(
  lazy(() => modifyOrder().then((m) => ({ default: m.ModifyOrderPanel }))),
  <FormLoader />,
);
// Headers and tabs sit beside their form, whose loader already stands for both.
export const ModifyOrderHeader = deferred(
  lazy(() => modifyOrder().then((m) => ({ default: m.ModifyOrderHeader }))),
  null,
);
export const ModifyPositionPanel = deferred<ComponentProps<typeof ModifyPositionLoaded>>(ModifyPositionLoaded, <FormLoader />);
export const ModifyPositionTypeSelector = deferred(
  lazy(() => modifyPosition().then((m) => ({ default: m.ModifyPositionTypeSelector }))),
  null,
);
export const OrderSizeSection = deferred(
  lazy(() => closePosition().then((m) => ({ default: m.OrderSizeSection }))),
  <FormLoader />,
);
export const ClosePositionHeader = deferred(
  lazy(() => closePosition().then((m) => ({ default: m.ClosePositionHeader }))),
  null,
);
export const ClosePositionPlaceholder = deferred(
  lazy(() => closePosition().then((m) => ({ default: m.ClosePositionPlaceholder }))),
  null,
);
export const RfqPanel = deferred(
  lazy(() => rfq().then((m) => ({ default: m.RfqPanel }))),
  <FormLoader />,
);

/** Fetches the quote form as soon as the trader may pick its tab, so the tab opens without a wait. */
export function usePreloadRfqPanel(canShowRFQTab: boolean): void {
  useEffect(() => {
    if (canShowRFQTab) void rfq().catch(() => {});
  }, [canShowRFQTab]);
}
