import type { ColumnDef } from '@tanstack/react-table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import { analytics, EVENTS } from '../../../app/analytics';
import { PageLayout } from '../../../app/frame/PageLayout';
import { SafeExternalLink } from '../../../app/i18n/RichText';
import { useSigningBlock } from '../../../app/session/useSigningBlock';
import { Button, TextButton } from '../../../app/ui/Button';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { AuthGate } from '../../../app/session/gate/AuthGate';
import { AccountTable } from '../shared/AccountTable';
import { GenerateReadOnlyTokenModal } from './GenerateReadOnlyTokenModal';
import { useReadOnlyTokens } from './readOnlyTokenQueries';
import { RevokeReadOnlyTokenModal } from './RevokeReadOnlyTokenModal';
import { liveTokens, type TokenRecord } from './tokenRules';
import '../../../app/styles/account.css';

function GenerateReadOnlyTokenButton({ onClick }: { onClick: () => void }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const block = useSigningBlock('read_only_tokens');
  if (!canTrade) return null;
  return (
    <Button
      text={t('generate_read_only_token')}
      disabled={block.isBlocked}
      disabledTooltip={block.tooltipKey ? t(block.tooltipKey) : undefined}
      dataTestId="generate-read-only-token-button"
      onClick={() => {
        analytics.track(EVENTS.GENERATE_API_KEY_BUTTON_CLICKED);
        onClick();
      }}
    />
  );
}

function ReadOnlyTokensTable({ onRevoke }: { onRevoke: (id: number) => void }) {
  const { t, i18n } = useTranslation();
  const canTrade = useCanTrade();
  const block = useSigningBlock('read_only_tokens');
  const tokens = useReadOnlyTokens();
  const rows = useMemo(() => liveTokens(tokens.data ?? []), [tokens.data]);
  const columns = useMemo<ColumnDef<TokenRecord>[]>(() => {
    const cols: ColumnDef<TokenRecord>[] = [
      { id: 'token', header: t('token_id'), size: 80, cell: ({ row }) => row.original.token_id },
      { id: 'name', header: t('name'), size: 150, cell: ({ row }) => row.original.name || '-' },
      {
        id: 'subAccountAccess',
        header: t('sub_account_access'),
        size: 100,
        cell: ({ row }) => t(row.original.sub_account_access ? 'yes' : 'no'),
      },
      {
        id: 'expiresAt',
        header: t('expires_at'),
        size: 150,
        cell: ({ row }) => new Date(row.original.expiry * 1000).toLocaleString(i18n.language),
      },
    ];
    if (canTrade)
      cols.push({
        id: 'actions',
        // A header cell names its column even when the column shows no title.
        header: () => <span className="q-sr-only">{t('actions')}</span>,
        size: 40,
        cell: ({ row }) => (
          <span className="qa-actions">
            <TextButton
              variant="danger"
              text={t('revoke')}
              disabled={block.isBlocked}
              tooltip={block.isBlocked && block.tooltipKey ? t(block.tooltipKey) : undefined}
              dataTestId={`revoke-read-only-token-${row.original.token_id}`}
              onClick={() => {
                analytics.track(EVENTS.REVOKE_API_KEY_BUTTON_CLICKED, { token_id: row.original.token_id });
                onRevoke(row.original.token_id);
              }}
            />
          </span>
        ),
      });
    return cols;
  }, [t, i18n.language, canTrade, block.isBlocked, block.tooltipKey, onRevoke]);
  return <AccountTable data={rows} columns={columns} isLoading={tokens.isLoading} height="100%" testId="read-only-tokens-table" />;
}

export default function ReadOnlyTokensPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [generating, setGenerating] = useState(false);
  const [revoking, setRevoking] = useState<number | null>(null);
  const breadcrumbs = (
    <nav className="qa-breadcrumbs" aria-label={t('read_only_tokens')}>
      <button
        type="button"
        className="qa-link"
        onClick={() => {
          navigate('/apikeys');
        }}
      >
        {t('apikeys')}
      </button>
      <span aria-hidden>›</span>
      <span>{t('read_only_tokens')}</span>
    </nav>
  );
  return (
    <PageLayout
      title={t('read_only_tokens')}
      breadcrumbs={breadcrumbs}
      subtitle={
        <>
          {t('read_only_tokens_description')}{' '}
          <SafeExternalLink href={PRODUCT_LINKS.readOnlyApiKeyDocumentation}>{t('view_api_doc')}</SafeExternalLink> {t('for_details')}
        </>
      }
      desktopActions={<GenerateReadOnlyTokenButton onClick={() => setGenerating(true)} />}
      mobileActions={<GenerateReadOnlyTokenButton onClick={() => setGenerating(true)} />}
    >
      <AuthGate>
        <div className="qa-table-area">
          <ReadOnlyTokensTable onRevoke={setRevoking} />
        </div>
        <GenerateReadOnlyTokenModal open={generating} onClose={() => setGenerating(false)} />
        <RevokeReadOnlyTokenModal tokenId={revoking} onClose={() => setRevoking(null)} />
      </AuthGate>
    </PageLayout>
  );
}
