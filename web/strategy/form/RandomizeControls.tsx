// The order form's randomize switch, its slice frequency and the notices under the place button.
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../app/analytics';
import { InlineBanner } from '../../app/ui/Badge';
import { TextButton } from '../../app/ui/Button';
import { Checkbox } from '../../app/ui/Checkbox';
import { Input } from '../../app/ui/Input';
import { Tooltip } from '../../app/ui/Tooltip';
import { useResponsive } from '../../app/ui/responsive';
import { useAppStore } from '../../core/store/appStore';
import { useStrategiesStore } from '../host/strategiesStore';
import { INTERVAL_JITTER, jitterText, nextFrequency, RANDOMIZED_TWAP, SIZE_JITTER } from './validation';
import { isPremium, useRandomizedTwap, useRandomizeOffered, useStrategyValidation } from './useStrategyForm';
import './strategyForm.css';

export function RandomizeSwitch() {
  const { t } = useTranslation();
  const offered = useRandomizeOffered();
  const premium = useAppStore(isPremium);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const on = useStrategiesStore((s) => s.randomizeTwap);
  const { isMobile } = useResponsive();

  useEffect(() => {
    if ((!premium || isMobile) && on) useStrategiesStore.getState().setRandomizeTwap(false);
  }, [premium, isMobile, on]);

  if (!offered) return null;
  const toggle = () => {
    if (!premium) return;
    analytics.track(EVENTS.RANDOMIZE_TOGGLED, { kind: RANDOMIZED_TWAP, enabled: !on });
    useStrategiesStore.getState().setRandomizeTwap(!on);
  };
  const tip =
    exists && !premium ? (
      <div className="qs-tip">
        <span>{t('randomized_twap_premium_warning')}</span>
        <TextButton
          text={t('switch_to_premium_account')}
          onClick={() => {
            analytics.track(EVENTS.TIER_SWITCH_BUTTON_CLICKED, { source: 'randomized_twap' });
            useAppStore.setState({ showAccountTierSwitch: true });
          }}
        />
      </div>
    ) : (
      t('randomized_twap_explainer', { sizeJitter: jitterText(SIZE_JITTER), intervalJitter: jitterText(INTERVAL_JITTER) })
    );
  return (
    <Tooltip title={tip} side="top" interactive>
      <Checkbox
        label={t('randomize', 'Randomize')}
        name="randomize"
        checked={premium && on}
        aria-disabled={!premium}
        className={premium ? undefined : 'qs-inert'}
        data-testid="randomize-switch"
        onChange={toggle}
      />
    </Tooltip>
  );
}

export function SliceFrequencyInput() {
  const { t } = useTranslation();
  const randomized = useRandomizedTwap();
  const value = useStrategiesStore((s) => s.randomizeFrequencySec);
  if (!randomized) return null;
  return (
    <Input
      label={t('slice_frequency')}
      inputMode="numeric"
      value={String(value)}
      data-testid="slice-frequency"
      rightSlot={<span className="qs-unit">{t('seconds')}</span>}
      onChange={(e) => {
        const next = nextFrequency(e.target.value);
        if (next !== null) useStrategiesStore.getState().setRandomizeFrequencySec(next);
      }}
    />
  );
}

export function StrategyNotices() {
  const { t } = useTranslation();
  const offered = useRandomizeOffered();
  const randomized = useRandomizedTwap();
  const validation = useStrategyValidation();
  const launchError = useStrategiesStore((s) => s.launchError);
  if (!offered) return null;
  return (
    <div className="qs-notices">
      {randomized && <InlineBanner variant="warning">{t('randomized_twap_browser_warning')}</InlineBanner>}
      {randomized && !validation.ok && validation.formError && (
        <InlineBanner variant="danger" data-testid="strategy-form-error">
          {validation.formError}
        </InlineBanner>
      )}
      {launchError && (
        <InlineBanner variant="danger" data-testid="strategy-launch-error">
          {launchError}
        </InlineBanner>
      )}
    </div>
  );
}
