// The generate dialog's run: create the key, register it, then apply a pending maker-only
// change. The private key lives only in this hook's state and goes with the reset. The key is
// made and registered apart from the page's signing client, so orders the page sends meanwhile
// keep its own key whatever way the run ends; only a refresh of this device's own slot hands
// the page the new key, once the exchange holds it.
import { useCallback, useRef, useState } from 'react';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { usePreference } from '../../../core/preferences';
import { analytics, EVENTS } from '../../../app/analytics';
import { useSignMessage } from '../../../app/session/walletHooks';
import { recheckStoredKey } from '../../../app/session/checkStoredKey';
import { replaceAccountKey } from '../../../app/session/sessionKeys';
import { toastApiError } from '../../../app/ui/toastApiError';
import { createApiKey, registerApiKey, setMakerOnlyApiKeys, setRegisteredCache, type CancelRef } from '../../../tx';
import { getSigningApiKeyIndex } from '../../../tx/keys/apiKeySlot';

export type StepState = 'idle' | 'running' | 'done';

interface ApiKeyResult {
  accountIndex: number;
  slot: number;
  publicKey: string;
  privateKey: string;
}

export interface ApiKeyRun {
  steps: { create: StepState; register: StepState; makerOnly: StepState | null };
  result: ApiKeyResult | null;
  /** The maker-only value to show once the run is done (null: the slot's state before). */
  makerOnlyApplied: boolean | null;
  running: boolean;
  useL1: boolean;
  start(slot: number, makerOnlyList: number[] | null, makerOnlyValue: boolean | null): Promise<void>;
  reset(): void;
}

const IDLE = { create: 'idle', register: 'idle', makerOnly: null } as const;

/** `onFailed` runs after a failed create or register step has reset the run. */
export function useApiKeyRun(onFailed?: () => void): ApiKeyRun {
  const signMessage = useSignMessage();
  const [useL1] = usePreference('authenticatedViaL1Changepubkey');
  const [steps, setSteps] = useState<ApiKeyRun['steps']>(IDLE);
  const [result, setResult] = useState<ApiKeyResult | null>(null);
  const [makerOnlyApplied, setMakerOnlyApplied] = useState<boolean | null>(null);
  const createCancel = useRef<CancelRef['current']>(true);
  const registerCancel = useRef<CancelRef['current']>(true);
  const runId = useRef(0);
  const failed = useRef(onFailed);
  failed.current = onFailed;

  const reset = useCallback(() => {
    runId.current++;
    createCancel.current = true;
    registerCancel.current = true;
    setSteps(IDLE);
    setResult(null);
    setMakerOnlyApplied(null);
  }, []);

  const start = useCallback(
    async (slot: number, makerOnlyList: number[] | null, makerOnlyValue: boolean | null) => {
      const id = ++runId.current;
      const live = () => id === runId.current;
      const accountIndex = useAppStore.getState().accountIndex;
      setSteps({ create: 'running', register: 'idle', makerOnly: makerOnlyList ? 'idle' : null });
      let registering = false;
      try {
        createCancel.current = false;
        const created = await createApiKey(
          { accountIndex, apiKeyIndex: slot, cancelRef: createCancel, useL1, revealPrivateKey: true },
          signMessage,
        );
        if (!live()) return;
        setSteps((s) => ({ ...s, create: 'done', register: 'running' }));
        registerCancel.current = false;
        registering = true;
        await registerApiKey(
          {
            accountIndex,
            apiKeyIndex: slot,
            shouldRefreshKey: true,
            message: created.body,
            nonce: created.nonce,
            pk: created.pk,
            seed: created.seed,
            useL1,
            cancelRef: registerCancel,
          },
          { signMessage },
        );
        // The exchange holds the key now, cancelled or not: this device's own is recorded.
        if (slot === getSigningApiKeyIndex()) {
          setRegisteredCache(accountIndex, true);
          await replaceAccountKey(accountIndex, { pk: created.pk, seed: created.seed });
        }
        if (!live()) return;
        analytics.track(EVENTS.GENERATE_API_KEY_BUTTON_CLICKED, { api_key_index: slot, public_key: created.pk });
        void queryClient.invalidateQueries({ queryKey: ['apikeys'] });
        setResult({ accountIndex, slot, publicKey: created.pk, privateKey: created.privateKey ?? '' });
        setSteps((s) => ({ ...s, register: 'done', makerOnly: makerOnlyList ? 'running' : null }));
        if (makerOnlyList) {
          try {
            await setMakerOnlyApiKeys(accountIndex, makerOnlyList);
            if (!live()) return;
            setMakerOnlyApplied(makerOnlyValue);
            setSteps((s) => ({ ...s, makerOnly: 'done' }));
          } catch (error) {
            if (!live()) return;
            void toastApiError(error);
            setSteps((s) => ({ ...s, makerOnly: 'idle' }));
          }
        }
      } catch (error) {
        void toastApiError(error);
        // A refresh of this device's slot may have changed its key on the exchange before it failed.
        if (registering && slot === getSigningApiKeyIndex()) void recheckStoredKey(accountIndex);
        if (live()) {
          reset();
          failed.current?.();
        }
      }
    },
    [signMessage, useL1, reset],
  );

  const running = steps.create === 'running' || steps.register === 'running' || steps.makerOnly === 'running';
  return { steps, result, makerOnlyApplied, running, useL1, start, reset };
}
