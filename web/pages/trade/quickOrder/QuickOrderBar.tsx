// A small order bar over a chart: market buy/sell with one size, or one limit order at a picked price.
// It checks and confirms through the order panel's own rules and places through its placement.
import { useEffect, useState, type HTMLAttributes } from 'react';
import { useTranslation } from 'react-i18next';
import { useShallow } from 'zustand/react/shallow';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Modal } from '../../../app/ui/Modal';
import { InlineBanner } from '../../../app/ui/Badge';
import { getBaseSymbol, getQuoteSymbol, isSpotMarket } from '../../../core/format/marketSymbols';
import { sanitizeDecimalText } from '../../../core/format';
import { usePreference } from '../../../core/preferences/usePreference';
import { selectBestPrices } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { usePlaceButtonEnv } from '../../order-entry';
import { usePlaceOrder } from '../../order-entry';
import {
  quickBlock,
  quickConfirmation,
  quickLacksLiquidity,
  quickRequest,
  quickSizes,
  type QuickInputs,
  type QuickKind,
  type QuickSide,
} from './quickOrder';
import './quickOrder.css';
import { moveAlongRadios, tabStop } from '../../../app/ui/rovingFocus';

const MAX_UNITS = 2 ** 48;

export interface QuickOrderBarProps {
  kind: QuickKind;
  /** The picked price as text in the market's decimals; the limit bar's price. */
  limitPrice?: string;
  side?: QuickSide;
  position: { x: number; y: number };
  onClose: () => void;
  /** The market bar's drag: its node, its handle's listeners and the offset while it moves. */
  barRef?: (el: HTMLElement | null) => void;
  handleProps?: HTMLAttributes<HTMLButtonElement>;
  offset?: { x: number; y: number };
}

export function QuickOrderBar({
  kind,
  limitPrice = '',
  side: limitSide = 'buy',
  position,
  onClose,
  barRef,
  handleProps,
  offset,
}: QuickOrderBarProps) {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const best = useAppStore(selectBestPrices);
  const env = usePlaceButtonEnv();
  const place = usePlaceOrder();
  const once = useSingleFlight();
  const [inBase, setInBase] = useState(true);
  const [sizeText, setSizeText] = useState('');
  const [pinned, setPinned] = useState<'base' | 'quote'>('base');
  const [confirming, setConfirming] = useState<QuickSide | null>(null);
  const [skip, setSkip] = usePreference('skipConfirmOrder');
  const marketId = market?.market_id;
  useEffect(() => {
    setSizeText('');
    setPinned('base');
  }, [marketId]);

  const inputs = (side: QuickSide): QuickInputs => ({ kind, side, pinned, sizeText, limitPrice });
  const block = (side: QuickSide) => quickBlock(useAppStore.getState(), inputs(side), env);
  // The selectors hand out the translated text, a value that stays equal while the verdict does.
  const blockText = (s: AppState, side: QuickSide) => {
    const b = kind === 'market' || limitSide === side ? quickBlock(s, inputs(side), env) : null;
    return b && b.key ? t(b.key, b.params) : undefined;
  };
  const buyWhy = useAppStore((s) => blockText(s, 'buy'));
  const sellWhy = useAppStore((s) => blockText(s, 'sell'));
  const thinBuy = useAppStore((s) => quickLacksLiquidity(s, inputs('buy')));
  const thinSell = useAppStore((s) => quickLacksLiquidity(s, inputs('sell')));
  const sizes = useAppStore(useShallow((s) => quickSizes(s, inputs(kind === 'limit' ? limitSide : 'buy'))));
  if (!market) return null;
  const spot = isSpotMarket(market);
  const base = getBaseSymbol(market);
  const quote = getQuoteSymbol(market);
  const shown =
    pinned === (inBase ? 'base' : 'quote')
      ? sizeText
      : inBase
        ? sizes.base
          ? String(sizes.base)
          : ''
        : sizes.quote
          ? sizes.quote.toFixed(market.price_decimals)
          : '';

  const send = (side: QuickSide) => {
    const req = quickRequest(useAppStore.getState(), inputs(side));
    if (req) once((done) => place.mutate(req, { onSettled: done }));
  };
  const press = (side: QuickSide) => {
    if (block(side)) return;
    if (quickConfirmation(useAppStore.getState(), inputs(side)).ask) setConfirming(side);
    else send(side);
  };
  const change = (text: string) => {
    const unit = inBase ? 'base' : 'quote';
    const decimals = inBase ? market.size_decimals : market.price_decimals;
    const clean = sanitizeDecimalText(text, decimals);
    if (clean === null || Number(clean) * 10 ** decimals >= MAX_UNITS) return;
    setPinned(unit);
    setSizeText(clean);
  };
  const orderButton = (side: QuickSide, label: string, price: number | string) => {
    const why = side === 'buy' ? buyWhy : sellWhy;
    return (
      <Button
        variant={side === 'buy' ? 'buyLong' : 'sellShort'}
        className="qq-order"
        dataTestId={`quick-${kind}-${side}`}
        disabled={!!why || place.isPending}
        disabledTooltip={why}
        tooltip={(side === 'buy' ? thinBuy : thinSell) ? t('not_enough_liquidity') : undefined}
        onClick={() => press(side)}
        text={
          <span className="qq-order-text">
            <span>{label}</span>
            <span className="qq-order-price">
              {typeof price === 'number' ? (price ? price.toFixed(market.price_decimals) : '-') : price}
            </span>
          </span>
        }
      />
    );
  };
  const size = (
    <div className="qq-size">
      <input
        aria-label={t('qty')}
        placeholder={t('qty')}
        inputMode="decimal"
        value={shown}
        data-testid={`quick-${kind}-size`}
        onFocus={() => setPinned(inBase ? 'base' : 'quote')}
        onChange={(e) => change(e.target.value)}
      />
      <div className="qq-unit" role="radiogroup" aria-label={t('qty')} data-testid="coin-selector-quick-order" onKeyDown={moveAlongRadios}>
        {[base, quote].map((symbol, i) => (
          <button
            key={symbol}
            type="button"
            role="radio"
            aria-checked={(i === 0) === inBase}
            tabIndex={tabStop((i === 0) === inBase)}
            data-testid={`coin-selector-option-${symbol}`}
            onClick={() => {
              setInBase(i === 0);
              setPinned(i === 0 ? 'base' : 'quote');
              setSizeText('');
            }}
          >
            {symbol}
          </button>
        ))}
      </div>
    </div>
  );
  const close = (
    <button type="button" className="qq-close" aria-label={t('close')} data-testid={`quick-${kind}-close`} onClick={onClose}>
      x
    </button>
  );
  return (
    <div
      ref={barRef}
      className="qq-bar"
      style={{ left: position.x, top: position.y, transform: offset ? `translate(${offset.x}px, ${offset.y}px)` : undefined }}
      data-testid={`quick-${kind}-bar`}
      role="group"
      aria-label={kind === 'market' ? 'Quick market order' : 'Quick limit order'}
    >
      {kind === 'market' ? (
        <>
          <button type="button" className="qq-handle" aria-label="Move" data-testid="quick-market-handle" {...handleProps}>
            ⋮⋮
          </button>
          {orderButton('buy', t(spot ? 'market_buy' : 'market_long'), best.bestAskPrice)}
          {size}
          {orderButton('sell', t(spot ? 'market_sell' : 'market_short'), best.bestBidPrice)}
          {close}
        </>
      ) : (
        <>
          {close}
          {size}
          {orderButton(limitSide, t(spot ? limitSide : limitSide === 'buy' ? 'buy_long' : 'sell_short'), limitPrice)}
        </>
      )}
      <Modal
        open={confirming !== null}
        onOpenChange={(open) => !open && setConfirming(null)}
        title={t('confirm')}
        dataTestId="quick-confirm-modal"
        buttons={
          <Button
            className="q-w-full"
            variant={confirming === 'sell' ? 'sellShort' : 'buyLong'}
            text={t('confirm')}
            dataTestId="quick-confirm-button"
            onClick={() => {
              if (confirming) send(confirming);
              setConfirming(null);
            }}
          />
        }
      >
        {confirming &&
          quickConfirmation(useAppStore.getState(), inputs(confirming)).warnings.map((key) => (
            <InlineBanner key={key} variant="danger" data-key={key}>
              {t(key)}
            </InlineBanner>
          ))}
        <Checkbox
          label={t('dont_show_again')}
          checked={skip}
          data-testid="quick-dont-show-again"
          onChange={(e) => setSkip(e.target.checked)}
        />
      </Modal>
    </div>
  );
}
