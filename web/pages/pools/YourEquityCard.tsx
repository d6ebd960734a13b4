// The account's equity in a pool: green while both its deposit and its return are positive;
// the share card is offered once there is a deposit and a return to show.
import { useTranslation } from 'react-i18next';
import { InfoCard } from './InfoCard';
import { PoolShareButton } from './PoolShareButton';
import { money } from './poolData';

export function YourEquityCard({ equity, deposits, poolName }: { equity: number | null; deposits: number | null; poolName: string }) {
  const { t } = useTranslation();
  const returns = equity !== null && deposits !== null ? equity - deposits : null;
  const gaining = deposits !== null && returns !== null && deposits > 0 && returns > 0;
  return (
    <InfoCard
      title={t('your_equity')}
      value={money(equity)}
      testId="pool-your-equity"
      valueClassName={gaining ? 'q-pool-card-value q-fg-success' : undefined}
      action={
        equity !== null && deposits && returns ? (
          <PoolShareButton record={{ equity, returnValue: returns, deposit: deposits, publicPoolName: poolName }} />
        ) : null
      }
    />
  );
}
