// The positions a close-all left open, each with its side, leverage and the reason.
import { formatLeverage } from '../../../core/format/numberFormat';
import { marginFractionToLeverage } from '../../../trading/accountMath/basics';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import type { CloseAllErrorRow } from './closeAllErrorRows';

export function CloseAllPositionsErrorsTable({
  rows,
  symbolOf,
}: {
  rows: readonly CloseAllErrorRow[];
  symbolOf: (marketId: number) => string;
}) {
  return (
    <ul className="qp-failures" data-testid="close-all-error-rows">
      {rows.map((r) => (
        <li key={r.marketId} className="qp-failure" data-testid={`close-all-error-${r.marketId}`}>
          <span className={mergeClassNames('qp-market', r.isLong ? 'qp-market-long' : 'qp-market-short')}>{symbolOf(r.marketId)}</span>
          <span className="qp-badge">
            {r.position.initial_margin_fraction ? formatLeverage(marginFractionToLeverage(r.position.initial_margin_fraction)) : '-'}
          </span>
          <span className="qp-failure-reason">{r.reason}</span>
        </li>
      ))}
    </ul>
  );
}
