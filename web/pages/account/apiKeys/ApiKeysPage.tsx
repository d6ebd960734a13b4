import type { ColumnDef } from '@tanstack/react-table';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import { copyToClipboard } from '../../../core/clipboard';
import { useAppStore } from '../../../core/store';
import { analytics, EVENTS } from '../../../app/analytics';
import { PageLayout } from '../../../app/frame/PageLayout';
import { RichText, SafeExternalLink } from '../../../app/i18n/RichText';
import { useSigningBlock } from '../../../app/session/useSigningBlock';
import { Button, TextButton } from '../../../app/ui/Button';
import { CornerFrame, StatBox } from '../../../app/ui/Frames';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { useResponsive } from '../../../app/ui/responsive';
import { toast } from '../../../app/ui/toast';
import { isApiKeySlotUsed } from '../../../tx/keys/apiKeySlot';
import { useApiKeys, useMakerOnlyApiKeys } from '../../../stream/queries/accountQueries';
import { AuthGate } from '../../../app/session/gate/AuthGate';
import { AccountTable } from '../shared/AccountTable';
import { slotLabel, type KeyRecord } from './apiKeyRules';
import { shortenSecret } from '../../../core/format/numberFormat';
import { GenerateApiKeyModal } from './GenerateApiKeyModal';
import { RevokeApiKeyModal } from './RevokeApiKeyModal';
import '../../../app/styles/account.css';

interface Row extends KeyRecord {
  public_key: string;
  isMaker: boolean;
}

type Open = { kind: 'generate'; slot: number | null } | { kind: 'revoke'; slot: number } | null;

function ApiKeysHeader({ onGenerate }: { onGenerate: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const canTrade = useCanTrade();
  const block = useSigningBlock('api_keys');
  const accountIndex = useAppStore((s) => s.accountIndex);
  return (
    <CornerFrame
      title={t('apikeys')}
      subtitle={
        <RichText
          i18nKey="apikeys_description"
          components={{ ApiKeyLink: (c) => <SafeExternalLink href={PRODUCT_LINKS.apiKeyDocumentation}>{c}</SafeExternalLink> }}
        />
      }
    >
      {canTrade && (
        <StatBox layout="row" className="qa-header-box">
          <span className="qa-muted">{t('your_account_index')}</span>
          <span>#{accountIndex}</span>
          <TextButton
            text="Copy"
            aria-label="Copy"
            dataTestId="copy-account-index-button"
            onClick={() => void copyToClipboard(String(accountIndex)).then(() => toast.success(t('copied_to_clipboard')))}
          />
          <Button
            text={t('generate_api_key')}
            disabled={block.isBlocked}
            disabledTooltip={block.tooltipKey ? t(block.tooltipKey) : undefined}
            dataTestId="generate-api-key-button"
            onClick={() => {
              analytics.track(EVENTS.GENERATE_API_KEY_BUTTON_CLICKED);
              onGenerate();
            }}
          />
          <Button
            variant="neutral"
            text={t('read_only_token')}
            onClick={() => {
              navigate('/read-only-tokens');
            }}
            dataTestId="read-only-token-button"
          />
        </StatBox>
      )}
    </CornerFrame>
  );
}

function ApiKeysTable({ onOpen }: { onOpen: (open: Open) => void }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const canTrade = useCanTrade();
  const block = useSigningBlock('api_keys');
  const keys = useApiKeys();
  const makerOnly = useMakerOnlyApiKeys();
  // The list is cached from start-up, possibly from before this device's own key was registered.
  const { refetch } = keys;
  useEffect(() => void refetch(), [refetch]);
  const rows = useMemo<Row[]>(() => {
    const list = keys.data ?? [];
    return list
      .filter(isApiKeySlotUsed)
      .map((k) => ({ ...k, isMaker: (makerOnly.data ?? []).includes(k.api_key_index) }))
      .sort((a, b) => a.api_key_index - b.api_key_index);
  }, [keys.data, makerOnly.data]);

  const columns = useMemo<ColumnDef<Row>[]>(() => {
    const cols: ColumnDef<Row>[] = [
      { id: 'index', header: t('api_key_index'), size: 100, cell: ({ row }) => slotLabel(row.original.api_key_index, t) },
      {
        id: 'key',
        header: t('public_key'),
        size: 400,
        cell: ({ row }) => (
          <button
            type="button"
            className="qa-link"
            aria-label={`${t('public_key')}: ${isMobile ? shortenSecret(row.original.public_key) : row.original.public_key}`}
            onClick={() => void copyToClipboard(row.original.public_key).then(() => toast.success(t('public_key_copied')))}
          >
            {isMobile ? shortenSecret(row.original.public_key) : row.original.public_key}
          </button>
        ),
      },
      { id: 'isMaker', header: t('maker_only'), size: 40, cell: ({ row }) => t(row.original.isMaker ? 'enabled' : 'disabled') },
    ];
    if (canTrade)
      cols.push({
        id: 'actions',
        // A header cell names its column even when the column shows no title.
        header: () => <span className="q-sr-only">{t('actions')}</span>,
        size: 60,
        cell: ({ row }) => {
          const { api_key_index: slot, public_key } = row.original;
          const tooltip = block.tooltipKey ? t(block.tooltipKey) : undefined;
          return (
            <span className="qa-actions" data-testid={`api-key-row-${slot}`}>
              <TextButton
                text={t('refresh')}
                disabled={block.isBlocked}
                tooltip={block.isBlocked ? tooltip : undefined}
                onClick={() => {
                  analytics.track(EVENTS.REFRESH_API_KEY_BUTTON_CLICKED, { api_key_index: slot, public_key });
                  onOpen({ kind: 'generate', slot });
                }}
              />
              <TextButton
                variant="danger"
                text={t('revoke')}
                disabled={block.isBlocked}
                tooltip={block.isBlocked ? tooltip : undefined}
                dataTestId={`revoke-api-key-${slot}`}
                onClick={() => {
                  analytics.track(EVENTS.REVOKE_API_KEY_BUTTON_CLICKED, { api_key_index: slot, public_key });
                  onOpen({ kind: 'revoke', slot });
                }}
              />
            </span>
          );
        },
      });
    return cols;
  }, [t, isMobile, canTrade, block.isBlocked, block.tooltipKey, onOpen]);

  return (
    <AccountTable data={rows} columns={columns} isLoading={keys.isLoading || makerOnly.isLoading} height="100%" testId="api-keys-table" />
  );
}

export default function ApiKeysPage() {
  const { t } = useTranslation();
  const [open, setOpen] = useState<Open>(null);
  return (
    <PageLayout title={t('apikeys')} customHeader={<ApiKeysHeader onGenerate={() => setOpen({ kind: 'generate', slot: null })} />}>
      <AuthGate>
        <div className="qa-table-area">
          <ApiKeysTable onOpen={setOpen} />
        </div>
        <GenerateApiKeyModal
          open={open?.kind === 'generate'}
          fixedSlot={open?.kind === 'generate' ? open.slot : null}
          onClose={() => setOpen(null)}
        />
        <RevokeApiKeyModal slot={open?.kind === 'revoke' ? open.slot : null} onClose={() => setOpen(null)} />
      </AuthGate>
    </PageLayout>
  );
}
