// The airdrop dialog, raised from the points board: the allocations the exchange holds for the
// connected wallet, read afresh at each opening.
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { ResponsiveModal } from '../../../app/ui';
import { shortenAddress } from '../../../core/format/numberFormat';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import '../info.css';

/** An allocation grouped; "-" when the exchange sent no number. */
export function allocationText(value: number | null | undefined): string {
  return typeof value === 'number' && Number.isFinite(value) ? value.toLocaleString('en-US', { maximumFractionDigits: 6 }) : '-';
}

function Allocations({ address }: { address: string }) {
  const { t } = useTranslation();
  const query = useQuery({
    queryKey: ['airdrop', address],
    queryFn: async () => (await apiRegistry.accountApi.airdrop({ l1_address: address })).allocations,
    staleTime: 0,
    refetchOnMount: 'always',
  });
  if (query.isPending)
    return (
      <p className="qi-note" data-testid="airdrop-loading">
        {t('airdrop_loading')}
      </p>
    );
  if (query.isError)
    return (
      <p className="qi-unavailable" role="alert" data-testid="airdrop-error">
        {t('airdrop_load_failed')}
      </p>
    );
  const allocations = query.data;
  if (!allocations.length)
    return (
      <p className="qi-note" data-testid="airdrop-empty">
        {t('airdrop_no_allocation')}
      </p>
    );
  return (
    <table className="qi-table" data-testid="airdrop-allocations">
      <thead>
        <tr>
          <th>{t('address')}</th>
          <th>{t('airdrop_allocation')}</th>
        </tr>
      </thead>
      <tbody>
        {allocations.map((a, i) => (
          <tr key={`${a.l1_address}-${i}`}>
            <td className="qi-mono" title={a.l1_address ?? ''}>
              {a.l1_address ? shortenAddress(a.l1_address) : '-'}
            </td>
            <td>{allocationText(a.allocation)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function AirdropModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showAirdropModal);
  const address = useAppStore((s) => s.l1Address);
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && useAppStore.setState({ showAirdropModal: false })}
      title={t('airdrop')}
      dataTestId="airdrop-modal"
    >
      <div className="qi-stack">
        {address && (
          <p className="qi-note qi-mono" data-testid="airdrop-wallet">
            {t('wallet')}: {shortenAddress(address)}
          </p>
        )}
        {open && address ? <Allocations address={address} /> : !address && <p className="qi-note">{t('airdrop_connect_wallet')}</p>}
      </div>
    </ResponsiveModal>
  );
}
