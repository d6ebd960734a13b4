// The pool's strategies with their collateral; the strategy at position 1 is not shown.
import { useTranslation } from 'react-i18next';
import { money } from './poolData';

export function PoolStrategyRows({ strategies }: { strategies: { collateral?: unknown }[] }) {
  const { t, i18n } = useTranslation();
  return (
    <>
      {strategies.map((s, i) => {
        if (i === 1) return null;
        const base = `${t('strategy')} #${i}`;
        const label = i18n.exists(`strategy_name_${i}`) ? `${t(`strategy_name_${i}`)} (${base})` : base;
        const explanation = i18n.exists(`strategy_${i}_description`) ? t(`strategy_${i}_description`) : undefined;
        const collateral = Number(s.collateral);
        return (
          <div key={i} className="q-pool-row" title={explanation} data-testid={`pool-strategy-${i}`}>
            <span className="q-fg-secondary">{label}</span>
            <span>{s.collateral === undefined || s.collateral === null || !Number.isFinite(collateral) ? '-' : `${money(collateral).slice(1)} USDC`}</span>
          </div>
        );
      })}
    </>
  );
}
