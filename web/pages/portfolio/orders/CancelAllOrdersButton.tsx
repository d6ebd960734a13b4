// "Cancel All" in the open-orders header: one cancel-all transaction after a confirmation.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { Modal } from '../../../app/ui/Modal';
import { useCancelAllOrders, useIsCancellingOrder } from '../../../app/orders/useCancelOrder';

export function CancelAllOrdersButton({ activeOrderCount }: { activeOrderCount: number }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const cancelAll = useCancelAllOrders();
  const once = useSingleFlight();
  const cancelling = useIsCancellingOrder();
  const busy = cancelAll.isPending || cancelling;
  return (
    <>
      <button type="button" className="qp-link-button qp-down" data-testid="cancel-all-orders-button" onClick={() => setOpen(true)}>
        {t('cancel_all', 'Cancel All')}
      </button>
      <Modal
        open={open}
        onOpenChange={setOpen}
        title={t('cancel_all_orders')}
        dataTestId="cancel-all-orders-modal"
        buttons={
          <div className="qp-modal-buttons">
            <Button variant="neutral" text={t('cancel')} disabled={busy} onClick={() => setOpen(false)} />
            <Button
              variant="danger"
              text={t('confirm')}
              dataTestId="confirm-cancel-all-orders-button"
              disabled={busy}
              isLoading={cancelAll.isPending}
              onClick={() => once((done) => void cancelAll.mutateAsync().finally(() => (setOpen(false), done())))}
            />
          </div>
        }
      >
        <p className="qp-modal-text">{t('cancel_all_orders_description', { activeOrderCount })}</p>
      </Modal>
    </>
  );
}
