import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../../app/ui/toast';
import { useMarketSymbolKey } from '../../../app/routes/marketSymbolKey';
import { useAppStore } from '../../../core/store';
import { useSignMessage } from '../../../app/session/walletHooks';
import { deviceLinkOrigin } from './deviceLinkUrl';
import { defaultGenerateDeps, generateDeviceLink, isSilentDeviceLinkFailure, type DeviceLinkResult } from './generateDeviceLink';

export function useDeviceLinkQr(forMobileApp = false, onSuccess?: (result: DeviceLinkResult) => void) {
  const { t } = useTranslation();
  const signMessage = useSignMessage();
  const routeSymbol = useMarketSymbolKey();
  const [link, setLink] = useState<string | null>(null);
  const [code, setCode] = useState<string | null>(null);
  const generate = useMutation({
    mutationFn: async (signal?: AbortSignal) => {
      const { accountIndex, l1Address } = useAppStore.getState();
      return generateDeviceLink(
        { accountIndex, l1Address, origin: deviceLinkOrigin(forMobileApp), routeSymbol, forMobileApp, signal },
        defaultGenerateDeps(signMessage),
      );
    },
    onSuccess: (result) => {
      if (!result) return;
      useAppStore.setState({ mobileLoginSignature: { pk: result.pk, body: result.body } });
      setLink(result.link);
      setCode(result.code);
      onSuccess?.(result);
    },
    onError: (error) => {
      console.error('device link failed', error);
      if (!isSilentDeviceLinkFailure(error))
        toast.error(t('errors_generic_try_again'), { subtitle: error instanceof Error ? error.message : undefined });
    },
  });
  return { generate, link, code, setLink, setCode };
}
