// Ongoing deposits: the followed Ethereum deposit and a card per bridge record, as a summary
// on the first step and as a step of their own.
import Decimal from 'decimal.js';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui/Icon';
import { MatrixLoader } from '../../../app/ui/MatrixLoader';
import { readLastL1Deposit, type LastL1Deposit } from '../../../core/storage/accessors';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import { hasAmount, isCompleted, ongoingSummary, usdcAmountText, type BridgeRecord } from './bridgeRecords';
import { useLatestBridges } from './bridgeQueries';
import { BridgeFigures, BridgeStatusText } from './BridgeFigures';
import { BridgeUnavailable } from './BridgeUnavailable';
import { CopyAddress } from './CopyAddress';
import { NoDepositFound } from './NoDepositFound';

function followedL1Deposit(): LastL1Deposit | undefined {
  const stored = readLastL1Deposit();
  return stored.found ? stored.value : undefined;
}

function EthDepositRow({ deposit }: { deposit: LastL1Deposit }) {
  const { t } = useTranslation();
  let amount = deposit.amount;
  try {
    amount = new Decimal(deposit.amount).toFixed(8);
  } catch {
    // shown as stored
  }
  return (
    <div className="qf-bridge-card qf-eth-row" data-testid="ongoing-eth-deposit">
      <span className="qf-status">{t('monitoring_eth_deposit')}</span>
      <span>
        {amount} {deposit.token} on Ethereum
      </span>
    </div>
  );
}

function BridgeCard({ record }: { record: BridgeRecord }) {
  const [open, setOpen] = useState(false);
  return (
    <div className="qf-bridge-card" data-testid="bridge-card">
      <button type="button" className="qf-bridge-head" aria-expanded={open} onClick={() => setOpen(!open)}>
        <BridgeStatusText record={record} />
        <span className="qf-bridge-side">
          {hasAmount(record) && <span>{usdcAmountText(record)}</span>}
          <span>on {record.source}</span>
          <Icon icon="chevron" className={open ? 'q-size-16 qg-chevron-open' : 'q-size-16'} />
        </span>
      </button>
      {open && (
        <div className="qf-stack qf-bridge-body">
          <BridgeFigures record={record} />
          {!isCompleted(record.status) && <CopyAddress address={record.intent_address} withHeading={false} />}
        </div>
      )}
    </div>
  );
}

/** Under the first step's buttons: the entries themselves, or a link with one dot per entry. */
export function OngoingSummary() {
  const { t } = useTranslation();
  const setStep = useDepositFlowStore((s) => s.setStep);
  const records = useLatestBridges().data ?? [];
  const followed = followedL1Deposit();
  const summary = ongoingSummary(records, Boolean(followed));
  if (summary.kind === 'none') return null;
  if (summary.kind === 'dots') {
    return (
      <button
        type="button"
        className="qf-link qf-ongoing-link"
        data-testid="ongoing-deposits-link"
        onClick={() => setStep('ongoingDeposits')}
      >
        <span>{t('ongoing_deposits')}</span>
        <span className="qf-dot-row" aria-hidden="true">
          {summary.dots.map((dot, i) => (
            <i key={i} className={`qf-dot qf-dot-${dot}`} />
          ))}
        </span>
      </button>
    );
  }
  return (
    <div className="qf-stack" data-testid="ongoing-deposits">
      <span className="qf-label">{t('ongoing_deposits')}</span>
      {followed && <EthDepositRow deposit={followed} />}
      {records.map((record) => (
        <BridgeCard key={record.id} record={record} />
      ))}
    </div>
  );
}

export function OngoingDepositsView() {
  const bridges = useLatestBridges();
  const followed = followedL1Deposit();
  if (bridges.isLoading) {
    return (
      <div className="qf-progress">
        <MatrixLoader pattern="pending" color="white" size="md" />
      </div>
    );
  }
  if (bridges.isError && !bridges.data)
    return (
      <div className="qf-stack">
        <BridgeUnavailable />
      </div>
    );
  const records = bridges.data ?? [];
  return (
    <div className="qf-stack" data-testid="ongoing-deposits-list">
      {records.length === 0 ? (
        <NoDepositFound />
      ) : (
        <>
          {followed && <EthDepositRow deposit={followed} />}
          {records.map((record) => (
            <BridgeCard key={record.id} record={record} />
          ))}
        </>
      )}
    </div>
  );
}
