// Reverses the current market's position with one market order of twice its size.
import { useTranslation } from 'react-i18next';
import { Modal } from '../../../../app/ui/Modal';
import { TextButton } from '../../../../app/ui/Button';
import { formatMarketPrice, formatSize } from '../../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../../core/format/marketSymbols';
import { selectCurrentMarketPosition, selectOrderBookAsks, selectOrderBookBids } from '../../../../core/orderForm';
import { useAppStore } from '../../../../core/store/appStore';
import { selectIsOrderBookLoading } from '../../../../core/selectors/bookSelectors';
import { selectCurrentMarketFees } from '../../../../core/selectors/feeSelectors';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { ReversePositionButton } from '../../placement/ReversePositionButton';
import { reverseFigures } from './reverseFigures';

const feeText = (rate: number) => `${Number((rate * 100).toFixed(4))}%`;

export function ReversePositionModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showReversePositionModal);
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  const market = useAppStore((s) => selectCurrentMarket(s));
  const loading = useAppStore(selectIsOrderBookLoading);
  const long = position?.sign === 1;
  const levels = useAppStore((s) => (long ? selectOrderBookBids(s) : selectOrderBookAsks(s)));
  const maxSlippage = useAppStore((s) => s.preferences.maxSlippage);
  const fees = useAppStore(selectCurrentMarketFees);
  const close = () => useAppStore.setState({ showReversePositionModal: false });
  if (!open || !position?.position || !market) return null;
  const f = reverseFigures(position, market, loading ? null : levels, maxSlippage);
  const rows: [string, React.ReactNode][] = [
    ['market', getBaseSymbol(market)],
    ['est_price', formatMarketPrice(f.estPrice, market)],
    ['position_size', formatSize(position.position, market)],
    ['order_size', formatSize(Number(f.orderSize), market)],
    [
      'slippage',
      <TextButton
        text={t('slippage_value', { estSlippage: `${f.estSlippage.toFixed(2)}%`, maxSlippage: `${maxSlippage}%` })}
        tooltip={t('adjust_max_slippage')}
        onClick={() => useAppStore.setState({ showAdjustSlippage: true })}
      />,
    ],
    ['fees', t('fees_value', { takerFee: feeText(fees.takerFee), makerFee: feeText(fees.makerFee) })],
    [
      'direction',
      <span>
        <span className={long ? 'q-fg-success' : 'q-fg-danger'}>{t(long ? 'long' : 'short')}</span> →{' '}
        <span className={long ? 'q-fg-danger' : 'q-fg-success'}>{t(long ? 'short' : 'long')}</span>
      </span>,
    ],
  ];
  return (
    <Modal open onOpenChange={(o) => !o && close()} title={t('reverse_position')} dataTestId="reverse-position-modal">
      {rows.map(([key, value]) => (
        <div className="qi-row" key={key}>
          <span className="qi-label">{t(key)}</span>
          <span>{value}</span>
        </div>
      ))}
      {f.tooMuchSlippage && <div className="qi-banner qi-banner-danger">{t('too_much_slippage')}</div>}
      {f.notEnoughLiquidity && <div className="qi-banner qi-banner-danger">{t('not_enough_liquidity')}</div>}
      <ReversePositionButton position={position} onClose={close} slippage={f.estSlippage} estPrice={f.estPrice} baseAmount={f.orderSize} />
    </Modal>
  );
}
