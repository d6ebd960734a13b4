// Leverage and margin-mode dialogs of the current perpetual market; they load when first opened.
import { useEffect, useState } from 'react';
import { useMutation } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../../app/analytics';
import { Button } from '../../../../app/ui/Button';
import { Input } from '../../../../app/ui/Input';
import { Modal } from '../../../../app/ui/Modal';
import { toast } from '../../../../app/ui/toast';
import { toastApiError } from '../../../../app/ui/toastApiError';
import { useSingleFlight } from '../../../../app/ui/useSingleFlight';
import { MarginMode } from '../../../../trading/orderModel/accountEnums';
import { formatLeverage } from '../../../../core/format/numberFormat';
import { queryClient } from '../../../../core/queryClient';
import { selectCrossTotalAccountValue, selectInitialMarginFraction } from '../../../../core/selectors/accountFigures';
import { selectCanModifyMarginMode, selectMarginMode, selectRawPosition } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { selectCurrentPerpsMarket } from '../../../../core/selectors/marketSelectors';
import { Slider } from '../../inputs/slider/Slider';
import {
  acceptLeverageText,
  canConfirmLeverage,
  currentPositionLeverage,
  largestLeverage,
  leverageFromFraction,
  leverageFromSlider,
  markerPlacement,
  type LeveragePosition,
} from './leverageMath';
import { changeLeverage } from './changeLeverage';
import { useChangeMarginMode } from './useChangeMarginMode';
import { moveAlongRadios, tabStop } from '../../../../app/ui/rovingFocus';
import { modeText, useMarketId, useMaxLeverage } from './LeverageButtons';

export function AdjustLeverageModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showLeverageModal);
  const marketId = useMarketId();
  const market = useAppStore(selectCurrentPerpsMarket);
  const maxLeverage = useMaxLeverage();
  const mode = useAppStore((s) => selectMarginMode(s, { marketId }));
  const position = useAppStore((s) => selectRawPosition(s, { marketId }) as LeveragePosition | undefined);
  const mark = useAppStore((s) => Number(s.perpsMarketsStats[String(marketId)]?.mark_price) || 0);
  const crossValue = useAppStore((s) => selectCrossTotalAccountValue(s));
  const largest = largestLeverage(market?.min_initial_margin_fraction ?? 0);
  const current = currentPositionLeverage(position, mark, crossValue, mode === MarginMode.ISOLATED);
  const [text, setText] = useState('');
  useEffect(() => {
    if (open) setText(maxLeverage.toFixed(1));
  }, [open, maxLeverage]);
  const once = useSingleFlight();
  const update = useMutation(
    {
      mutationFn: (leverage: number) => changeLeverage(leverage),
      onSuccess: (_r, leverage) => {
        analytics.track(ANALYTICS_EVENTS.LEVERAGE_CHANGED, { oldLeverage: maxLeverage, newLeverage: leverage, marginMode: mode });
        toast.success(t('updatet_max_leverage_success'));
        useAppStore.setState({ showLeverageModal: false });
      },
      onError: (e) => void toastApiError(e),
    },
    queryClient,
  );
  if (!open) return null;
  const marker = markerPlacement(current, largest);
  return (
    <Modal
      open
      onOpenChange={(o) => !o && useAppStore.setState({ showLeverageModal: false })}
      title={t('adjust_max_leverage')}
      dataTestId="leverage-modal"
    >
      <Input
        inputMode="decimal"
        value={text}
        aria-label={t('adjust_max_leverage')}
        data-testid="leverage-input"
        rightSlot="x"
        onChange={(e) => {
          const next = acceptLeverageText(e.target.value, largest);
          if (next !== null) setText(next);
        }}
      />
      <Slider
        min={0}
        max={largest}
        step={1}
        value={Number(text) || 0}
        dataTestId="leverage-slider"
        ariaLabel={t('adjust_max_leverage')}
        onValueChange={(v) => setText(leverageFromSlider(v))}
        decoratorNode={
          current > 0 ? (
            <span className={`qi-marker${marker.nudge ? ` qi-marker-${marker.nudge}` : ''}`} style={{ left: `${marker.percent}%` }}>
              {t('current')}
            </span>
          ) : null
        }
      />
      <p>{t('set_max_leverage_explanation')}</p>
      <p>{t('current_maximum_leverage', { maxLeverage: formatLeverage(maxLeverage) })}</p>
      <p data-testid="current-position-leverage">{t('current_position_leverage', { currentLeverage: formatLeverage(current) })}</p>
      <Button
        className="q-w-full"
        variant="neutral"
        text={t('confirm')}
        disabled={!canConfirmLeverage(text, current) || update.isPending}
        isLoading={update.isPending}
        dataTestId="leverage-confirm"
        onClick={() => once((done) => update.mutate(Number(text), { onSettled: done }))}
      />
    </Modal>
  );
}

export function MarginModeModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showMarginModeModal);
  const marketId = useMarketId();
  const mode = useAppStore((s) => selectMarginMode(s, { marketId }));
  const canModify = useAppStore((s) => selectCanModifyMarginMode(s, { marketId }));
  const [selected, setSelected] = useState(mode);
  const change = useChangeMarginMode();
  const once = useSingleFlight();
  useEffect(() => setSelected(mode), [mode, open]);
  if (!open) return null;
  const card = (m: MarginMode) => (
    <button
      key={m}
      type="button"
      role="radio"
      aria-checked={selected === m}
      tabIndex={tabStop(selected === m)}
      className={`qi-card${selected === m ? ' qi-card-selected' : ''}`}
      disabled={!canModify}
      data-testid={`margin-mode-${modeText(m)}`}
      onClick={() => {
        analytics.track(ANALYTICS_EVENTS.MARGIN_MODE_SELECTION_CLICKED, { marginMode: m });
        setSelected(m);
      }}
    >
      <span className="qi-card-check" aria-hidden="true">
        {selected === m ? '✓' : ''}
      </span>
      <strong>{t(modeText(m))}</strong>
      <span>{t(`margin_mode_${modeText(m)}_description`)}</span>
    </button>
  );
  return (
    <Modal
      open
      onOpenChange={(o) => !o && useAppStore.setState({ showMarginModeModal: false })}
      title={t('margin_mode')}
      dataTestId="margin-mode-modal"
    >
      {!canModify && (
        <div className="qi-banner qi-banner-danger" role="alert" data-testid="margin-mode-error">
          {t('modify_margin_mode_error')}
        </div>
      )}
      <div className="qi-cards-column" role="radiogroup" aria-label={t('margin_mode')} onKeyDown={moveAlongRadios}>
        {card(MarginMode.CROSS)}
        {card(MarginMode.ISOLATED)}
      </div>
      <Button
        className="q-w-full"
        variant="neutral"
        text={t('confirm')}
        disabled={!canModify}
        isLoading={change.isPending}
        dataTestId="margin-mode-confirm"
        onClick={() =>
          once((done) => {
            analytics.track(ANALYTICS_EVENTS.MARGIN_MODE_CONFIRM_CLICKED, { marginMode: selected });
            change.mutate({ marginMode: selected }, { onSettled: done });
          })
        }
      />
    </Modal>
  );
}
