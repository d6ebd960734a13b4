import { useEffect, useEffectEvent, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { findFreeApiKeySlot } from '../../../tx/keys/apiKeySlot';
import { useApiKeys, useMakerOnlyApiKeys } from '../../../stream/queries/accountQueries';
import { InlineBanner } from '../../../app/ui/Badge';
import { Button } from '../../../app/ui/Button';
import { Input } from '../../../app/ui/Input';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { InfoTooltip, Tooltip } from '../../../app/ui/Tooltip';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { CheckboxSelector } from '../shared/CheckboxSelector';
import { CopyRow } from '../../../app/ui/CopyRow';
import { canGenerate, isMakerOnly, makerOnlyRateLimited, nextMakerOnlyList, nextSlotText, targetSlot, type KeyRecord } from './apiKeyRules';
import { useApiKeyRun, type StepState } from './useApiKeyRun';

function StepRow({ label, state }: { label: string; state: StepState }) {
  return (
    <div className="qa-step" data-state={state}>
      <span className={`qa-step-mark qa-step-${state}`} aria-hidden>
        {state === 'running' ? '◌' : '✓'}
      </span>
      <span>{label}</span>
    </div>
  );
}

/** Create mode (`fixedSlot` null) or refresh of one slot, which starts at once. */
export function GenerateApiKeyModal({ open, fixedSlot, onClose }: { open: boolean; fixedSlot: number | null; onClose: () => void }) {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const premium = useAppStore((s) => s.userTier) === 'premium';
  const keys: KeyRecord[] = useApiKeys(open).data ?? [];
  const makerOnly = useMakerOnlyApiKeys(open).data ?? [];
  // A failed step closes the dialog, as closing it does; a refresh never falls back to the form.
  const run = useApiKeyRun(() => reset());
  const [typed, setTyped] = useState('');
  const [ticked, setTicked] = useState(false);
  const [makerChange, setMakerChange] = useState(false);
  const refreshStarted = useRef(false);
  // A run's promise can outlive a reset (a wallet prompt still open): the reset frees the button.
  const once = useSingleFlight();
  const releaseGenerate = useRef<() => void>(() => {});

  const slot = targetSlot(fixedSlot, typed);
  const current = isMakerOnly(keys, makerOnly, slot);
  const limited = makerOnlyRateLimited(keys, makerOnly, Date.now());

  // Create mode fills the first free slot once the list is in; a slot the user cleared stays empty.
  const fillFreeSlot = useEffectEvent(() => {
    if (!open || fixedSlot !== null || typed !== '' || !keys.length) return;
    const free = findFreeApiKeySlot(keys);
    if (free !== null) setTyped(String(free));
  });
  const keyCount = keys.length;
  useEffect(() => fillFreeSlot(), [open, fixedSlot, keyCount]);
  useEffect(() => {
    if (open) setTicked(current);
  }, [open, slot, current]);
  // A refresh registers the slot's new key at once, with no maker-only change.
  useEffect(() => {
    if (!open || fixedSlot === null || refreshStarted.current) return;
    refreshStarted.current = true;
    void run.start(fixedSlot, null, null);
  }, [open, fixedSlot, run]);

  const reset = () => {
    releaseGenerate.current();
    run.reset();
    setTyped('');
    setTicked(false);
    setMakerChange(false);
    refreshStarted.current = false;
    onClose();
  };

  const generate = () => {
    if (!canGenerate(slot) || slot === null) return;
    const list = nextMakerOnlyList(makerOnly, slot, ticked, current, premium);
    once((done) => {
      releaseGenerate.current = done;
      setMakerChange(list !== null);
      void run.start(slot, list, list ? ticked : null).finally(done);
    });
  };

  const { steps, result } = run;
  const started = steps.create !== 'idle';
  const finished = result !== null && !run.running;
  const showMaker = premium || current || makerChange;
  const makerValue = run.makerOnlyApplied ?? current;

  let body;
  if (finished && result) {
    body = (
      <div className="qa-stack" data-testid="api-key-result">
        <div className="qa-success">{t('key_pair_successfully_generated')}</div>
        <CopyRow label={t('your_account_index')} value={String(result.accountIndex)} />
        <CopyRow label={t('api_key_index')} value={String(result.slot)} />
        <CopyRow label={t('public_key')} value={result.publicKey} shorten testId="api-key-public" />
        <CopyRow label={t('private_key')} value={result.privateKey} shorten masked testId="api-key-private" />
        {showMaker && (
          <div className="qa-row">
            <span className="qa-row-label">{t('maker_only')}</span>
            <span>{t(makerValue ? 'enabled' : 'disabled')}</span>
          </div>
        )}
        <InlineBanner variant="danger">{t('generate_api_key_save_warning')}</InlineBanner>
      </div>
    );
  } else if (started) {
    body = (
      <div className="qa-stack" data-testid="api-key-progress">
        <StepRow label={t('generate_keys')} state={steps.create} />
        <StepRow label={t('change_public_key')} state={steps.register} />
        {steps.makerOnly !== null && <StepRow label={t('maker_only')} state={steps.makerOnly} />}
        {run.useL1 && <InlineBanner variant="warning">{t('l1_change_pubkey_pending_warning')}</InlineBanner>}
        <Button variant="neutral" text={t('cancel')} onClick={reset} />
      </div>
    );
  } else {
    const checkbox = (
      <span>
        <CheckboxSelector
          isSelected={premium ? ticked : current}
          label={t('maker_only')}
          testId="maker-only-checkbox"
          onClick={() => setTicked((v) => !v)}
          inputProps={{ disabled: !premium || limited, 'aria-label': t('maker_only') }}
        />
      </span>
    );
    body = (
      <div className="qa-stack" data-testid="api-key-form">
        <Input
          label={t('api_key_index')}
          aria-label={t('api_key_index')}
          inputMode="numeric"
          placeholder="0"
          value={typed}
          data-testid="api-key-index-input"
          onChange={(e) => {
            const next = nextSlotText(e.target.value);
            if (next !== null) setTyped(next);
          }}
        />
        <p className="qa-muted">{t('generate_api_key_description')}</p>
        <div className="qa-inline">
          {limited ? <Tooltip title={t('maker_only_rate_limit_description')}>{checkbox}</Tooltip> : checkbox}
          <InfoTooltip explanation={t('maker_only_api_key_description')} />
        </div>
        <CopyRow label={t('your_account_index')} value={String(accountIndex)} />
        <Button text={t('generate')} disabled={!canGenerate(slot)} onClick={generate} dataTestId="generate-api-key-submit" />
      </div>
    );
  }

  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && !run.running && reset()}
      title={t('generate_api_key')}
      preventClose={run.running}
      dataTestId="generate-api-key-modal"
    >
      {body}
    </ResponsiveModal>
  );
}
