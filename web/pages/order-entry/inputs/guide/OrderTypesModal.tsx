// The order-types guide: a tab per kind, a side switch, and the animated card.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../../../../app/ui/Modal';
import { Tabs } from '../../../../app/ui/Tabs';
import { OrderDirection } from '../../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../../core/store/appStore';
import { selectIsCurrentMarketSpot } from '../../../../core/selectors/marketSelectors';
import { OrderTypeChart } from './OrderTypeChart';
import {
  CAPTION_TEXTS,
  findCard,
  guideTabs,
  SUBTITLE_TEXTS,
  splitCaptions,
  tabForKind,
  type OrderTypeCardConfig,
  type TabKey,
} from './orderTypeCards';

function OrderTypeEducationTabs({
  tabs,
  selectedTitleKey,
  onSelect,
}: {
  tabs: TabKey[];
  selectedTitleKey: TabKey;
  onSelect: (tab: TabKey) => void;
}) {
  const { t } = useTranslation();
  const strip = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      strip.current
        ?.querySelector<HTMLElement>('[aria-selected="true"]')
        ?.scrollIntoView?.({ behavior: 'smooth', inline: 'center', block: 'nearest' });
    });
    return () => cancelAnimationFrame(frame);
  }, [selectedTitleKey]);
  return (
    <Tabs
      ref={strip}
      scroll
      items={tabs.map((tab) => ({ key: tab, label: t(tab) }))}
      value={selectedTitleKey}
      onChange={onSelect}
      data-testid="order-type-tabs"
    />
  );
}

function OrderTypeDirectionSwitcher({
  direction,
  onDirectionChange,
}: {
  direction: OrderDirection;
  onDirectionChange: (d: OrderDirection) => void;
}) {
  const { t } = useTranslation();
  const button = (d: OrderDirection, key: 'buy' | 'sell') => (
    <button
      type="button"
      className={direction === d ? `qi-underline ${key === 'buy' ? 'q-fg-success' : 'q-fg-danger'}` : undefined}
      onClick={() => onDirectionChange(d)}
    >
      {t(key)}
    </button>
  );
  return (
    <div className="qi-row">
      <span className="qi-label">{t('side')}</span>
      {button(OrderDirection.Long, 'buy')}|{button(OrderDirection.Short, 'sell')}
    </div>
  );
}

function OrderTypeCard({ config }: { config: OrderTypeCardConfig }) {
  const { t } = useTranslation();
  const buy = config.direction === OrderDirection.Long;
  const captions = splitCaptions(t(config.captionKey, { defaultValue: CAPTION_TEXTS[config.titleKey] }));
  return (
    <div className="qi-order-type-card" data-testid={`card-${config.chartKey}`}>
      <div className="qi-row">
        <strong>{t(config.titleKey).toUpperCase()}</strong>
        <span className={buy ? 'q-fg-success' : 'q-fg-danger'}>{t(buy ? 'buy' : 'sell')}</span>
      </div>
      <p>{t(config.subtitleKey, { defaultValue: SUBTITLE_TEXTS[config.subtitleKey] })}</p>
      <OrderTypeChart tab={config.titleKey} buy={buy} />
      {/* keyed by card so a new card starts its captions from the first */}
      <div className="otc-captions" key={config.chartKey}>
        {captions.map((c, i) => (
          <span key={i} className={`otc-caption otc-caption-${i}`}>
            {'> '}
            {c}
          </span>
        ))}
      </div>
      <div className="otc-scanlines" />
    </div>
  );
}

export function OrderTypesModal() {
  const { t } = useTranslation();
  const kind = useAppStore((s) => s.orderTypesEducationType);
  const formDirection = useAppStore((s) => s.preferences.orderDirection);
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const [tab, setTab] = useState<TabKey>(tabForKind(kind));
  const [direction, setDirection] = useState<OrderDirection>(formDirection);
  useEffect(() => setTab(tabForKind(kind)), [kind]);
  useEffect(() => setDirection(formDirection), [formDirection, kind]);
  if (kind === null) return null;
  const tabs = guideTabs(spot);
  const shown = tabs.includes(tab) ? tab : 'market';
  return (
    <Modal
      open
      onOpenChange={(o) => !o && useAppStore.setState({ orderTypesEducationType: null })}
      title={t('order_types_title')}
      dataTestId="order-types-modal"
    >
      <OrderTypeEducationTabs tabs={tabs} selectedTitleKey={shown} onSelect={setTab} />
      <OrderTypeDirectionSwitcher direction={direction} onDirectionChange={setDirection} />
      <OrderTypeCard config={findCard(shown, direction)} />
    </Modal>
  );
}
