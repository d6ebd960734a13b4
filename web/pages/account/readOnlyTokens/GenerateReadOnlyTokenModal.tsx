import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import { analytics, EVENTS } from '../../../app/analytics';
import { RichText, SafeExternalLink } from '../../../app/i18n/RichText';
import { InlineBanner } from '../../../app/ui/Badge';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { Input } from '../../../app/ui/Input';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toastApiError } from '../../../app/ui/toastApiError';
import { CheckboxSelector } from '../shared/CheckboxSelector';
import { CopyRow } from '../../../app/ui/CopyRow';
import { useCreateReadOnlyToken } from './readOnlyTokenQueries';
import { canCreateToken, daysValue, nextDaysText, tokenExpiry } from './tokenRules';

/** The token text lives only in the creation result and goes with the reset. */
export function GenerateReadOnlyTokenModal({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  const create = useCreateReadOnlyToken();
  const once = useSingleFlight();
  const [name, setName] = useState('');
  const [subAccounts, setSubAccounts] = useState(false);
  const [days, setDays] = useState('');

  const reset = () => {
    create.reset();
    setName('');
    setSubAccounts(false);
    setDays('');
    onClose();
  };

  const generate = () => {
    if (!canCreateToken(name, days)) return;
    once((done) =>
      create.mutate(
        { name: name.trim(), subAccountAccess: subAccounts, expiryUnix: tokenExpiry(daysValue(days), Date.now()) },
        {
          onSuccess: (token) => analytics.track(EVENTS.GENERATE_API_KEY_BUTTON_CLICKED, { token_id: token.token_id }),
          onError: (error) => void toastApiError(error),
          onSettled: done,
        },
      ),
    );
  };

  let body;
  if (create.isPending) {
    body = (
      <div className="qa-stack">
        <p className="qa-muted">{t('generating_token')}</p>
        <Button variant="neutral" text={t('cancel')} onClick={reset} />
      </div>
    );
  } else if (create.isSuccess) {
    const token = create.data.api_token;
    body = token ? (
      <div className="qa-stack" data-testid="read-only-token-result">
        <div className="qa-success">{t('token_successfully_generated')}</div>
        <CopyRow label={t('token')} value={token} shorten masked toastKey="token_copied" testId="read-only-token-copy" />
        <InlineBanner variant="danger">{t('read_only_token_save_warning')}</InlineBanner>
        <Button variant="neutral" text={t('close')} onClick={reset} />
      </div>
    ) : null;
  } else {
    body = (
      <div className="qa-stack" data-testid="read-only-token-form">
        <Input
          label={t('token_name')}
          aria-label={t('token_name')}
          required
          placeholder={t('read_only_token')}
          value={name}
          data-testid="read-only-token-name"
          onChange={(e) => setName(e.target.value)}
        />
        <CheckboxSelector
          isSelected={subAccounts}
          label={t('allow_sub_account_access')}
          onClick={() => setSubAccounts((v) => !v)}
          inputProps={{ 'aria-label': t('allow_sub_account_access') }}
        />
        <Input
          label={t('expiry_days')}
          aria-label={t('expiry_days')}
          required
          inputMode="numeric"
          placeholder="30"
          value={days}
          data-testid="read-only-token-days"
          onChange={(e) => {
            const next = nextDaysText(e.target.value);
            if (next !== null) setDays(next);
          }}
        />
        <p className="qa-muted">
          <RichText
            i18nKey="view_api_doc_for_details"
            components={{ ApiDocLink: (c) => <SafeExternalLink href={PRODUCT_LINKS.readOnlyApiKeyDocumentation}>{c}</SafeExternalLink> }}
          />
        </p>
        <Button text={t('generate')} disabled={!canCreateToken(name, days)} onClick={generate} dataTestId="read-only-token-submit" />
      </div>
    );
  }

  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && !create.isPending && reset()}
      preventClose={create.isPending}
      title={t('generate_read_only_token')}
      dataTestId="generate-read-only-token-modal"
    >
      {body}
    </ResponsiveModal>
  );
}
