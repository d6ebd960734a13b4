// Cells shared by the history tables.
import { useTranslation } from 'react-i18next';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';

export const dateWithSeconds = (ms: number) =>
  new Date(ms).toLocaleString(undefined, {
    hour12: false,
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
  });

export function MarketCell({ symbol, isLong }: { symbol: string; isLong: boolean }) {
  return <span className={mergeClassNames('qp-market', isLong ? 'qp-market-long' : 'qp-market-short')}>{symbol}</span>;
}

export function SideCell({ text, isLong }: { text: string; isLong: boolean }) {
  return <span className={isLong ? 'qp-up' : 'qp-down'}>{text}</span>;
}

/** Cut down to cents, exactly: 0.29 * 100 is 28.999… in binary. */
export const feeCents = (fee: number) => floorToFixed(fee, 2);

/** Fees below a cent keep their decimals in the tooltip and read "< 0.01" in the cell. */
export function FeeCell({
  fee,
  protocolFee,
  integratorFee,
  unit,
}: {
  fee: number;
  protocolFee: number;
  integratorFee: number;
  unit: string;
}) {
  const { t } = useTranslation();
  if (!fee) return <>-</>;
  const text = fee < 0.01 ? `< 0.01 ${unit}` : `${feeCents(fee)} ${unit}`;
  const exact = (v: number) => `${v.toLocaleString('en-US', { maximumFractionDigits: 8 })} ${unit}`;
  const tip = integratorFee
    ? `${t('protocol_fee', 'Protocol Fee')}: ${exact(protocolFee)}\n${t('integrator_fee', 'Integrator Fee')}: ${exact(integratorFee)}`
    : exact(fee);
  return (
    <span title={tip} data-testid="fee-cell">
      {text}
    </span>
  );
}

/** A link to the rollup explorer's page of a transaction; hashes other than hexadecimal are not linked. */
export function ExplorerLink({ hash }: { hash?: string | null }) {
  const { t } = useTranslation();
  if (!hash || !/^(0x)?[0-9a-fA-F]+$/.test(hash)) return <>-</>;
  return (
    <a className="qp-link" href={`/explorer/logs/${hash}`} target="_blank" rel="noopener noreferrer" aria-label={t('explorer', 'Explorer')}>
      ↗
    </a>
  );
}
