// The close-position form: size pinned to the open position, market or limit.
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Icon } from '../../../app/ui/Icon';
import { selectCurrentMarketPosition, selectDerivedSliderValue } from '../../../core/orderForm';
import { usePreference } from '../../../core/preferences/usePreference';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm, setLimitPrice, setPinnedInput } from '../../../core/store/orderFormActions';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { BannerView, useFormBanners } from '../checks/FormBanners';
import { AdvancedLimitDropdown } from '../form/AdvancedLimitDropdown';
import { BuyingStats } from '../form/BuyingStats';
import { midPriceText, setSliderPercent } from '../form/formActions';
import { OrderSizeInput } from '../form/OrderSizeInput';
import { PercentageSlider } from '../form/PlaceOrderSlider';
import { PriceInput } from '../form/PriceInput';
import { PriceImpact } from '../summary/PriceImpact';
import { AccountOverviewStats } from '../overview/AccountOverviewStats';
import { useResponsive } from '../../../app/ui/responsive';
import { ClosePositionButton } from './ClosePositionButton';
import './close.css';

const CLOSE_BANNERS = new Set(['ImmediateFillLimitPriceBanner', 'TooMuchSlippageBanner', 'NotEnoughLiquidityBanner']);
const closeBanner = (b: { id: string }) => CLOSE_BANNERS.has(b.id);

export function ClosePositionHeader() {
  const { t } = useTranslation();
  return (
    <div className="qo-close-header">
      <span>{t('close_position')}</span>
      <button type="button" aria-label="Close" onClick={() => setDisplayedForm({ type: 'placeOrder' })}>
        <Icon icon="x" className="q-size-12" />
      </button>
    </div>
  );
}

export function OrderSizeSection() {
  const { t } = useTranslation();
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  const [kind, setKind] = usePreference('closePositionOrderType');
  const slider = useAppStore(selectDerivedSliderValue);
  const banners = useFormBanners(closeBanner);
  const size = Number(position?.position) || 0;
  const { isMobile } = useResponsive();

  // Follow the position's size, and only that: the market record is replaced on every refetch of
  // the market list, and re-pinning then would turn a partial close into a close of everything.
  useEffect(() => {
    if (!size) {
      setDisplayedForm({ type: 'placeOrder' });
      return;
    }
    const decimals = selectCurrentMarket(useAppStore.getState())?.size_decimals;
    if (decimals !== undefined) setPinnedInput('base', size.toFixed(decimals));
  }, [size]);
  // Leaving the form empties the size.
  useEffect(() => () => setPinnedInput('base', ''), []);

  const limit = kind === 'limit';
  return (
    <div className="qo-close" data-testid="close-position-form">
      <BuyingStats />
      <OrderSizeInput />
      <PercentageSlider value={slider} onChange={setSliderPercent} setIsPercentageInput={() => setSliderPercent(Number(slider))} />
      <Checkbox
        label={t('limit')}
        checked={limit}
        data-testid="close-limit"
        onChange={(e) => {
          if (e.target.checked) setKind('limit');
          else {
            setLimitPrice(midPriceText());
            setKind('market');
          }
        }}
      />
      {limit && (
        <>
          <PriceInput />
          <AdvancedLimitDropdown />
        </>
      )}
      <ClosePositionButton />
      {banners.map((b) => (
        <BannerView key={b.id} banner={b} />
      ))}
      <PriceImpact />
      {isMobile && <AccountOverviewStats />}
    </div>
  );
}

/** An inert market form behind the close-position modal. */
export function ClosePositionPlaceholder() {
  const { t } = useTranslation();
  const rows: [string, string][] = [
    ['order_size', '-'],
    ['est_liq_price', '-'],
    ['position_margin', '0.00'],
    ['est_price', '-'],
    ['slippage', t('slippage_value', { estSlippage: '0%', maxSlippage: '5%' })],
    ['fees', t('fees_value', { takerFee: '0%', makerFee: '0%' })],
  ];
  return (
    <div className="qo-placeholder" aria-hidden="true" inert>
      <input value="0" readOnly tabIndex={-1} />
      <input type="range" value={0} readOnly tabIndex={-1} />
      <Button className="q-w-full" disabled text={t('place_x_order', { type: 'market' })} />
      {rows.map(([k, v]) => (
        <div key={k} className="qo-summary-row">
          <span>{t(k)}</span>
          <span>{v}</span>
        </div>
      ))}
    </div>
  );
}
