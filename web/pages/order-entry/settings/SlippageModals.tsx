// The two maximum-slippage settings; the trade page mounts both, a store flag opens each.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { Input } from '../../../app/ui/Input';
import { Modal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { usePreference } from '../../../core/preferences/usePreference';
import { useAppStore } from '../../../core/store/appStore';
import { nextSlippageText } from './slippageField';

interface Setting {
  preference: 'maxSlippage' | 'maxSLTPSlippage';
  flag: 'showAdjustSlippage' | 'showAdjustSLTPSlippage';
  title: string;
  description: string;
}

function SlippageModal({ preference, flag, title, description }: Setting) {
  const { t } = useTranslation();
  const open = useAppStore((s) => !!s[flag]);
  const [value, setValue] = usePreference(preference);
  // Starts from the value the page was mounted with.
  const [text, setText] = useState(() => value.toFixed(2));
  const close = () => useAppStore.setState({ [flag]: false });
  const confirm = () => {
    const stored = Number(text);
    setValue(stored);
    close();
    toast.success(t('max_slippage_toasts_success', { slippage: stored }));
  };
  return (
    <Modal
      open={open}
      onOpenChange={(next) => !next && close()}
      title={t(title)}
      dataTestId={`${preference}-modal`}
      buttons={
        <Button
          className="q-w-full"
          variant="neutral"
          text={t('confirm')}
          disabled={text === ''}
          dataTestId="slippage-confirm"
          onClick={confirm}
        />
      }
    >
      <p className="qo-modal-text">{t(description)}</p>
      <Input
        inputMode="decimal"
        placeholder="0.00"
        value={text}
        data-testid="slippage-input"
        rightSlot={<span>%</span>}
        onChange={(e) => {
          const next = nextSlippageText(e.target.value);
          if (next !== null) setText(next);
        }}
      />
    </Modal>
  );
}

export const AdjustSlippageModal = () => (
  <SlippageModal
    preference="maxSlippage"
    flag="showAdjustSlippage"
    title="adjust_max_slippage"
    description="max_slippage_modal_description"
  />
);

export const AdjustSLTPSlippageModal = () => (
  <SlippageModal
    preference="maxSLTPSlippage"
    flag="showAdjustSLTPSlippage"
    title="adjust_max_sltp_slippage"
    description="max_sltp_slippage_modal_description"
  />
);
