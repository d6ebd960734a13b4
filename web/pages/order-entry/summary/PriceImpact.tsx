// The figures under the form: one component per row, so each reads only its own hook.
import type { FC } from 'react';
import { useTranslation } from 'react-i18next';
import { StatItem } from '../../../app/ui/Stat';
import {
  useClosedPnlRow,
  useEstPriceRow,
  useFeesRow,
  useLimitPriceRow,
  useLiquidationPriceRow,
  useMaxOrderValueRow,
  useOrderSizeRow,
  useOrderValueRow,
  usePositionMarginRow,
  usePositionRow,
  useScaleRangeRows,
  useSlippageRow,
  useSlTpSlippageRow,
  type SummaryRow,
} from '../../../core/format/orderSummaryRows';
import { selectOrderKind } from '../../../core/selectors/params';
import { useAppStore } from '../../../core/store/appStore';
import { selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { useTwapRows } from '../inputs';
import { summaryRowIds, type RowId } from './rowSets';

function RowView({ row, id }: { row: SummaryRow; id: string }) {
  return (
    <div data-testid={`summary-${id}`}>
      <StatItem
        title={row.title}
        value={row.value}
        updatedValue={row.updatedValue}
        onClick={row.onClick}
        buttonExplanation={row.buttonExplanation}
        isEditable={row.isEditable}
        isValueGreen={row.color === 'green'}
        isValueRed={row.color === 'red'}
      />
    </div>
  );
}

const one =
  (hook: () => SummaryRow, id: string): FC =>
  () => <RowView row={hook()} id={id} />;
const ScaleStartRow: FC = () => <RowView row={useScaleRangeRows()[0]} id="start" />;
const ScaleEndRow: FC = () => <RowView row={useScaleRangeRows()[1]} id="end" />;

const ROWS: Record<RowId, FC> = {
  orderSize: one(useOrderSizeRow, 'orderSize'),
  orderValue: one(useOrderValueRow, 'orderValue'),
  estPrice: one(useEstPriceRow, 'estPrice'),
  slippage: one(useSlippageRow, 'slippage'),
  fees: one(useFeesRow, 'fees'),
  limitPrice: one(useLimitPriceRow, 'limitPrice'),
  start: ScaleStartRow,
  end: ScaleEndRow,
  maxOrderValue: one(useMaxOrderValueRow, 'maxOrderValue'),
  position: one(usePositionRow, 'position'),
  liqPrice: one(useLiquidationPriceRow, 'liqPrice'),
  positionMargin: one(usePositionMarginRow, 'positionMargin'),
  closedPnl: one(useClosedPnlRow, 'closedPnl'),
  slTpSlippage: one(useSlTpSlippageRow, 'slTpSlippage'),
  twap: function TwapRows() {
    const { t } = useTranslation();
    return (
      <>
        {useTwapRows().map(([key, value]) => (
          <RowView key={key} row={{ title: t(key), value }} id={`twap-${key}`} />
        ))}
      </>
    );
  },
};

export function PriceImpact() {
  const kind = useAppStore((s) => selectOrderKind(s));
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  const closing = useAppStore((s) => s.displayedForm.type === 'closePosition');
  const hidePnl = useAppStore((s) => s.preferences.hidePnl);
  const ids = summaryRowIds({ kind, isSpot, closing, hidePnl });
  return (
    <div className="qo-summary" data-testid="price-impact">
      {ids.map((id) => {
        const Row = ROWS[id];
        return <Row key={id} />;
      })}
    </div>
  );
}
