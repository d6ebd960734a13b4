// The navigation bar's latest block; a click opens that block in the explorer.
import { useTranslation } from 'react-i18next';
import { openExternalLink } from '../../../app/desktop';
import { selectHeight } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';

export function BlockHeightPill() {
  const { t } = useTranslation();
  const height = useAppStore(selectHeight);
  // Before the stream's first height there is nothing true to show (not 0).
  if (height === null || height === undefined) return null;
  return (
    <button
      type="button"
      className="q-block-pill"
      data-testid="block-height-pill"
      onClick={() => openExternalLink(`/explorer/blocks/${height}`)}
    >
      <span className="q-block-pill-bar" aria-hidden="true" />
      {/* the name is the text shown, its words kept apart */}
      <span>{t('block')} </span>
      <span className="q-block-pill-height">{height}</span>
    </button>
  );
}
