import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useRevokeReadOnlyToken } from './readOnlyTokenQueries';

export function RevokeReadOnlyTokenModal({ tokenId, onClose }: { tokenId: number | null; onClose: () => void }) {
  const { t } = useTranslation();
  const revoke = useRevokeReadOnlyToken();
  const once = useSingleFlight();
  const close = () => {
    if (revoke.isPending) return;
    revoke.reset();
    onClose();
  };
  return (
    <ResponsiveModal
      open={tokenId !== null}
      onOpenChange={(next) => !next && close()}
      preventClose={revoke.isPending}
      title={t('revoke_read_only_token')}
      dataTestId="revoke-read-only-token-modal"
    >
      {revoke.isPending ? (
        <p className="qa-muted">{t('revoking_token')}</p>
      ) : revoke.isSuccess ? (
        <div className="qa-stack">
          <p className="qa-success">{t('token_revoked')}</p>
          <Button variant="neutral" text={t('close')} onClick={close} />
        </div>
      ) : (
        <div className="qa-stack">
          <p>{t('revoke_read_only_token_confirmation')}</p>
          <div className="qa-buttons">
            <Button variant="neutral" text={t('cancel')} onClick={close} />
            <Button
              variant="danger"
              text={t('revoke')}
              dataTestId="revoke-read-only-token-confirm"
              onClick={() =>
                tokenId !== null &&
                once((done) =>
                  revoke.mutate(tokenId, {
                    onError: (error) => {
                      void toastApiError(error);
                      revoke.reset();
                      onClose();
                    },
                    onSettled: done,
                  }),
                )
              }
            />
          </div>
        </div>
      )}
    </ResponsiveModal>
  );
}
