// The leverage and margin-mode buttons of the order panel; their dialogs load when first opened.
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../../app/analytics';
import { MarginMode } from '../../../../trading/orderModel/accountEnums';
import { formatLeverage } from '../../../../core/format/numberFormat';
import { selectInitialMarginFraction } from '../../../../core/selectors/accountFigures';
import { selectMarginMode } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { leverageFromFraction } from './leverageMath';

export const useMarketId = () => useAppStore((s) => s.currentMarketId);
export const useMaxLeverage = () => {
  const marketId = useMarketId();
  return useAppStore((s) => leverageFromFraction(selectInitialMarginFraction(s, { marketId })));
};
export const modeText = (m: MarginMode) => (m === MarginMode.ISOLATED ? 'isolated' : 'cross');

export function LeverageModalButton() {
  const leverage = useMaxLeverage();
  return (
    <button
      type="button"
      className="qi-account-button"
      data-testid="leverage-button"
      onClick={() => {
        analytics.track(ANALYTICS_EVENTS.LEVERAGE_MODAL_OPENED, { currentLeverage: Math.round(leverage) });
        useAppStore.setState({ showLeverageModal: true });
      }}
    >
      {leverage ? formatLeverage(leverage) : '-'}
    </button>
  );
}

export function MarginModeModalButton() {
  const { t } = useTranslation();
  const marketId = useMarketId();
  const mode = useAppStore((s) => selectMarginMode(s, { marketId }));
  const other = mode === MarginMode.CROSS ? MarginMode.ISOLATED : MarginMode.CROSS;
  return (
    <button
      type="button"
      className="qi-account-button"
      data-testid="margin-mode-button"
      aria-label={`${t(modeText(mode))}: change margin mode to ${t(modeText(other))}`}
      onClick={() => {
        analytics.track(ANALYTICS_EVENTS.MARGIN_MODE_MODAL_OPENED, { currentMarginMode: mode });
        useAppStore.setState({ showMarginModeModal: true });
      }}
    >
      {t(modeText(mode))}
    </button>
  );
}
