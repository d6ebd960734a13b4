import { useTranslation } from 'react-i18next';
import { useShallow } from 'zustand/react/shallow';
import { InlineBanner } from '../../../app/ui/Badge';
import { Button } from '../../../app/ui/Button';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Modal } from '../../../app/ui/Modal';
import { usePreference } from '../../../core/preferences/usePreference';
import { selectOrderKind } from '../../../core/selectors/params';
import { useAppStore } from '../../../core/store/appStore';
import { getPlaceOrderText } from '../../../trading/presentation/orderTexts';
import { selectIsShort } from '../../../core/selectors/orderFormSelectors';
import { PriceImpact } from '../summary/PriceImpact';
import { confirmationWarnings } from './confirmation';

const close = () => useAppStore.setState({ showConfirmOrder: false });

export function ConfirmOrderModal({ confirm }: { confirm: () => void }) {
  const { t } = useTranslation();
  const open = useAppStore((s) => !!s.showConfirmOrder);
  const warnings = useAppStore(useShallow(confirmationWarnings));
  const kind = useAppStore((s) => selectOrderKind(s));
  const sell = useAppStore((s) => selectIsShort(s));
  const [skip, setSkip] = usePreference('skipConfirmOrder');
  return (
    <Modal
      open={open}
      onOpenChange={(next) => !next && close()}
      title={t('confirm')}
      dataTestId="confirm-order-modal"
      buttons={
        <Button
          className="q-w-full"
          variant={sell ? 'sellShort' : 'buyLong'}
          text={`${t('confirm')} ${getPlaceOrderText(kind, t)}`}
          dataTestId="confirm-order-button"
          onClick={() => {
            confirm();
            close();
          }}
        />
      }
    >
      {warnings.map((key) => (
        <InlineBanner key={key} variant="danger" data-key={key}>
          {t(key)}
        </InlineBanner>
      ))}
      <PriceImpact />
      {warnings.length === 0 && (
        <Checkbox label={t('dont_show_again')} checked={skip} data-testid="dont-show-again" onChange={(e) => setSkip(e.target.checked)} />
      )}
    </Modal>
  );
}
