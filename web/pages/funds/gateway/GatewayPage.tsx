// The Ethereum gateway console: the main contract's reads and the operations a wallet can queue
// on it directly, for when the exchange does not serve the user.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { PageLayout } from '../../../app/frame/PageLayout';
import { Tabs } from '../../../app/ui/Tabs';
import { GatewayCard } from './GatewayCard';
import { gatewayFunctions } from './gatewayFunctions';
import { useL1ContractAddresses } from '../../../app/funds/contracts/useL1ContractAddresses';
import './gateway.css';

type Tab = 'read' | 'write';
const L1_EXPLORER_ORIGIN = (import.meta.env.VITE_L1_EXPLORER_ORIGIN ?? 'https://etherscan.io').replace(/\/+$/, '');

export default function GatewayPage() {
  const { t } = useTranslation();
  const [tab, setTab] = useState<Tab>('read');
  const addresses = useL1ContractAddresses();
  const rows = gatewayFunctions.filter((row) => row.type === tab);
  const subtitle = (
    <span className="qg-subtitle">
      {addresses?.zk && (
        <a
          href={`${L1_EXPLORER_ORIGIN}/address/${addresses.zk}`}
          target="_blank"
          rel="noopener noreferrer"
          data-testid="gateway-contract-link"
        >
          {addresses.zk}
        </a>
      )}
      <span>{t('gateway_description')}</span>
    </span>
  );
  return (
    <PageLayout title={t('ethereum_gateway')} subtitle={subtitle}>
      <div className="qg-page" data-testid="gateway-page">
        <Tabs<Tab>
          aria-label={t('gateway_actions')}
          value={tab}
          className="qg-tabs"
          items={[
            { key: 'read', label: t('read_ethereum'), testId: 'gateway-tab-read' },
            { key: 'write', label: t('write_ethereum'), testId: 'gateway-tab-write' },
          ]}
          onChange={(next) => {
            analytics.track(EVENTS.GATEWAY_ACTIONS_INTERACTED, { action: 'tab_switched', tabType: next, previousTab: tab });
            setTab(next);
          }}
        />
        <div className="qg-actions">
          <h2 className="qg-heading">{t('gateway_actions')}</h2>
          {rows.map((row) => (
            <GatewayCard key={row.name} row={row} />
          ))}
        </div>
      </div>
    </PageLayout>
  );
}
