// The pool's strategies with their collateral; the strategy at position 1 is not shown. A click
// selects a strategy for the pool's positions table, a second click clears it.
import type { TFunction, i18n as I18n } from 'i18next';
import { useTranslation } from 'react-i18next';
import { money } from './poolData';

/** "Strategy #2", or its name with that in parentheses when the position has one. */
export function strategyLabel(position: number, t: TFunction, i18n: I18n): string {
  const base = `${t('strategy')} #${position}`;
  return i18n.exists(`strategy_name_${position}`) ? `${t(`strategy_name_${position}`)} (${base})` : base;
}

export function PoolStrategyRows({
  strategies,
  selected,
  onSelect,
}: {
  strategies: { collateral: number }[];
  selected: number | null;
  onSelect: (position: number | null) => void;
}) {
  const { t, i18n } = useTranslation();
  return (
    <>
      {strategies.map((s, i) => {
        if (i === 1) return null;
        const explanation = i18n.exists(`strategy_${i}_description`) ? t(`strategy_${i}_description`) : undefined;
        return (
          <button
            key={i}
            type="button"
            className={selected === i ? 'q-pool-row q-pool-row-button q-pool-row-on' : 'q-pool-row q-pool-row-button'}
            title={explanation}
            aria-pressed={selected === i}
            data-testid={`pool-strategy-${i}`}
            onClick={() => onSelect(selected === i ? null : i)}
          >
            <span className="q-fg-secondary">{strategyLabel(i, t, i18n)}</span>
            <span>{Number.isFinite(s.collateral) ? `${money(s.collateral).slice(1)} USDC` : '-'}</span>
          </button>
        );
      })}
    </>
  );
}
