import { useTranslation } from 'react-i18next';
import { Modal } from '../../../app/ui/Modal';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { HostedMarkdown } from '../../../app/ui/HostedMarkdown';
import { RichText, SafeExternalLink } from '../../../app/i18n/RichText';
import { useAccountExists } from '../../../app/session/useAccountExistence';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import { useAppStore } from '../../../core/store';
import { selectCurrentMarket, selectIsCurrentMarketLiquidationMode } from '../../../core/selectors/marketSelectors';
import { selectIsMarginModeChangeRequired } from '../../../core/selectors/accountTables';
import { MarginMode } from '../../../trading/orderModel/accountEnums';
import { useChangeMarginMode } from '../../order-entry';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { maxLeverageOf } from '../../../app/markets/marketKinds';

const announcementKey = (symbol: string) => `market_announcement_${symbol.toLowerCase()}`;
const LIQUIDATION_MODE_DOCS = PRODUCT_LINKS.documentation
  ? `${PRODUCT_LINKS.documentation}/perpetual-futures/real-world-assets-rwa`
  : undefined;

/** Whether the current market has a text of its own or is in liquidation mode. */
export function useMarketAnnouncementAvailable(): boolean {
  const { i18n } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const liquidationMode = useAppStore(selectIsCurrentMarketLiquidationMode);
  if (!market) return false;
  return liquidationMode || i18n.exists(announcementKey(market.symbol), { ns: 'tokens' });
}

export function MarketAnnouncementModal() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const liquidationMode = useAppStore(selectIsCurrentMarketLiquidationMode);
  const available = useMarketAnnouncementAvailable();
  const dismissed = useAppStore((s) => s.preferences.dismissedMarketAnnouncements[String(s.currentMarketId)] === true);
  const modeChangeRequired = useAppStore((s) => selectIsMarginModeChangeRequired(s, { marketId: s.currentMarketId }));
  const accountExists = useAccountExists();
  const enable = useChangeMarginMode();
  const once = useSingleFlight();
  if (!market || !available) return null;
  const dismiss = () => {
    const state = useAppStore.getState();
    const current = state.preferences.dismissedMarketAnnouncements;
    state.setPreference('dismissedMarketAnnouncements', { ...current, [String(market.market_id)]: true });
  };
  const leverage = maxLeverageOf(market);
  const key = announcementKey(market.symbol);
  const ownText = t(key, { ns: 'tokens', defaultValue: '' });
  return (
    <Modal
      open={!dismissed}
      onOpenChange={(open) => !open && dismiss()}
      dataTestId="market-announcement"
      title={
        market.market_type === 'spot'
          ? t('trade_spot_market', { symbol: getBaseSymbol(market) })
          : t('trade_market_up_to_leverage', { symbol: market.symbol, maxMarketLeverage: leverage === null ? '-' : Math.round(leverage) })
      }
      buttons={
        modeChangeRequired && accountExists ? (
          <Button
            variant="primary"
            text={t('enable_trading')}
            isLoading={enable.isPending}
            dataTestId="market-announcement-enable-trading"
            onClick={() => once((done) => enable.mutate({ marginMode: MarginMode.ISOLATED }, { onSuccess: dismiss, onSettled: done }))}
          />
        ) : (
          <Button variant="primary" text={t('got_it')} onClick={dismiss} dataTestId="market-announcement-got-it" />
        )
      }
    >
      {liquidationMode && (
        <p>
          <RichText
            i18nKey="market_liquidation_mode_description"
            components={{ LiquidationModeLink: (c) => <SafeExternalLink href={LIQUIDATION_MODE_DOCS}>{c}</SafeExternalLink> }}
          />
        </p>
      )}
      {ownText && <HostedMarkdown text={ownText} images />}
    </Modal>
  );
}
