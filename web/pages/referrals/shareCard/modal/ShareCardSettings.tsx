// The card's options: referral code and amount toggles and the background picker.
import { useTranslation } from 'react-i18next';
import { mergeClassNames, useResponsive } from '../../../../app/ui';
import { buildReferralLink } from '../../code/referralLink';
import { shareCardBackgrounds, type ShareCardBackground } from '../render/backgrounds';
import { ShareCardActions } from './ShareCardActions';
import type { PictureMap } from './useShareCardBackgrounds';

function ShareCardToggle({
  title,
  description,
  isOn,
  onChange,
  disabled,
}: {
  title: string;
  description?: string;
  isOn: boolean;
  onChange: (on: boolean) => void;
  disabled?: boolean;
}) {
  return (
    <label className={mergeClassNames('q-share-toggle', disabled && 'q-share-toggle-disabled')}>
      <span className="q-share-toggle-text">
        <span className="q-share-toggle-title">{title}</span>
        {description && <span className="q-share-toggle-description">{description}</span>}
      </span>
      <input
        type="checkbox"
        role="switch"
        className="q-share-switch"
        aria-label={title}
        checked={isOn}
        disabled={disabled}
        onChange={(e) => onChange(e.target.checked)}
      />
    </label>
  );
}

function BackgroundPicker({
  miniBackgrounds,
  selectedMiniBackground,
  onClick,
  themes,
}: {
  miniBackgrounds: PictureMap;
  selectedMiniBackground: ShareCardBackground;
  onClick: (theme: ShareCardBackground) => void;
  themes: readonly ShareCardBackground[];
}) {
  const { t } = useTranslation();
  return (
    <div className="q-share-backgrounds">
      <span className="q-share-heading">{t('background')}</span>
      <div className="q-share-background-grid">
        {themes.map((theme) => {
          const mini = miniBackgrounds[theme];
          return (
            <button
              key={theme}
              type="button"
              aria-label={theme}
              aria-pressed={theme === selectedMiniBackground}
              data-testid={`share-background-${theme}`}
              className={mergeClassNames(
                'q-share-background',
                theme === selectedMiniBackground && 'q-share-background-selected',
                !mini && 'q-share-background-pending',
              )}
              onClick={() => onClick(theme)}
            >
              {mini && <img src={mini.src} alt="" width={48} height={48} />}
            </button>
          );
        })}
      </div>
    </div>
  );
}

export function ShareCardSettings({
  isPosition,
  isRefCodeOn,
  onIsRefCodeOnChange,
  isAmountOn,
  onIsAmountOnChange,
  selectedBackground,
  onSelectBackground,
  refCode,
  symbol,
  miniBackgrounds,
  showGoldTierBackground,
  allowPnlChart,
}: {
  isPosition: boolean;
  isRefCodeOn: boolean;
  onIsRefCodeOnChange: (on: boolean) => void;
  isAmountOn: boolean;
  onIsAmountOnChange: (on: boolean) => void;
  selectedBackground: ShareCardBackground;
  onSelectBackground: (theme: ShareCardBackground) => void;
  refCode?: string;
  symbol: string;
  miniBackgrounds: PictureMap;
  showGoldTierBackground: boolean;
  allowPnlChart: boolean;
}) {
  const { isTablet } = useResponsive();
  const themes = shareCardBackgrounds.filter(
    (theme) => (theme !== 'gold-tier' || showGoldTierBackground) && (theme !== 'pnl-chart' || allowPnlChart),
  );
  return (
    <div className="q-share-settings" data-testid="share-card-settings">
      <ShareCardToggle
        title="Referral Code"
        description={buildReferralLink(refCode)}
        isOn={isRefCodeOn}
        onChange={onIsRefCodeOnChange}
        disabled={!refCode}
      />
      {isPosition && (
        <ShareCardToggle
          title="Display profit amount"
          description={isTablet ? undefined : 'Displays USD profit instead of percentage'}
          isOn={isAmountOn}
          onChange={onIsAmountOnChange}
        />
      )}
      <BackgroundPicker
        miniBackgrounds={miniBackgrounds}
        selectedMiniBackground={selectedBackground}
        onClick={onSelectBackground}
        themes={themes}
      />
      <ShareCardActions symbol={symbol} isPosition={isPosition} />
    </div>
  );
}
