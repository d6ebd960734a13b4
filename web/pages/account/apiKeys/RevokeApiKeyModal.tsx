import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { useSignMessage } from '../../../app/session/walletHooks';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toastApiError } from '../../../app/ui/toastApiError';
import { fetchNextNonce } from '../../../tx';
import { getRevokePubKeyTransaction, sendRevokePubKey } from '../../../tx/builders/pubKeyTxs';
import { getSigningApiKeyIndex } from '../../../tx/keys/apiKeySlot';

const LEAVE_AFTER_MS = 1_500;

export function RevokeApiKeyModal({ slot, onClose }: { slot: number | null; onClose: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const signMessage = useSignMessage();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const [state, setState] = useState<'confirm' | 'processing' | 'success'>('confirm');
  const once = useSingleFlight();
  const busy = state === 'processing';

  const close = () => {
    if (busy) return;
    setState('confirm');
    onClose();
  };

  const revoke = async () => {
    if (slot === null) return;
    let nonce: number;
    try {
      nonce = await fetchNextNonce({ accountIndex, apiKeyIndex: slot });
    } catch {
      void toastApiError(new Error('Failed to get nonce'));
      return;
    }
    const body = await getRevokePubKeyTransaction({ accountIndex, nonce, apiKeyIndex: slot }).catch(() => null);
    if (!body?.body) {
      void toastApiError(new Error('Failed to get revoke transaction body'));
      return;
    }
    setState('processing');
    try {
      const signature = await signMessage(body.body);
      if (!signature) throw new Error('Failed to sign message');
      await sendRevokePubKey({ accountIndex, signature, nonce, apiKeyIndex: slot });
      setState('success');
      void queryClient.invalidateQueries({ queryKey: ['apikeys'] });
      if (slot === getSigningApiKeyIndex())
        setTimeout(() => {
          navigate('/', { replace: true });
        }, LEAVE_AFTER_MS);
    } catch (error) {
      void toastApiError(error);
      setState('confirm');
      onClose();
    }
  };

  return (
    <ResponsiveModal
      open={slot !== null}
      onOpenChange={(next) => !next && close()}
      title={t('revoke_api_key')}
      preventClose={busy}
      dataTestId="revoke-api-key-modal"
    >
      {state === 'confirm' && (
        <div className="qa-stack">
          <p>{t('revoke_api_key_confirmation')}</p>
          <div className="qa-buttons">
            <Button variant="neutral" text={t('cancel')} onClick={close} />
            <Button
              variant="danger"
              text={t('revoke')}
              onClick={() => once((done) => void revoke().finally(done))}
              dataTestId="revoke-api-key-confirm"
            />
          </div>
        </div>
      )}
      {state === 'processing' && <p className="qa-muted">{t('revoking_api_key')}</p>}
      {state === 'success' && (
        <div className="qa-stack">
          <p className="qa-success">{t('api_key_revoked')}</p>
          <Button variant="neutral" text={t('close')} onClick={close} />
        </div>
      )}
    </ResponsiveModal>
  );
}
