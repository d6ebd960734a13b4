import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreference } from '../../core/preferences';
import { fillSoundVariants, previewFillSound } from '../sounds/playSound';
import { reportChange } from './settingsActions';
import { ToggleRow } from './ToggleRow';

type Variant = (typeof fillSoundVariants)[number];
const variantKey = (v: Variant) => `order_fill_sound_${v.replace('-', '_')}`;

/** The order-fill sound switch and, while it is on, the sound picker with previews. */
export function FillSoundRow({ label }: { label: string }) {
  const { t } = useTranslation();
  const [on, setOn] = usePreference('orderFilledSound');
  const [variant, setVariant] = usePreference('orderFillSoundVariant');
  const [pickerOpen, setPickerOpen] = useState(false);
  const [previewing, setPreviewing] = useState<Variant | null>(null);
  const audio = useRef<HTMLAudioElement | null>(null);

  const stopPreview = () => {
    audio.current?.pause();
    audio.current = null;
    setPreviewing(null);
  };
  useEffect(() => stopPreview, []);
  useEffect(() => {
    if (!pickerOpen) stopPreview();
  }, [pickerOpen]);

  const preview = (v: Variant) => {
    stopPreview();
    const element = previewFillSound(v, () => setPreviewing(null));
    if (!element) return;
    audio.current = element;
    setPreviewing(v);
    element.addEventListener('ended', () => setPreviewing((p) => (p === v ? null : p)));
  };
  const choose = (v: Variant) => {
    setVariant(v);
    reportChange('orderFillSoundVariant', v);
    setPickerOpen(false);
    stopPreview();
  };
  const flip = () => {
    const next = !on;
    setOn(next);
    reportChange('orderFilledSound', next);
    if (!next) setPickerOpen(false);
  };

  return (
    <ToggleRow
      id="orderFilledSound"
      label={label}
      on={on}
      onToggle={flip}
      extra={
        on && (
          <div className="q-fill-sound">
            <button type="button" className="q-fill-sound-current" aria-expanded={pickerOpen} onClick={() => setPickerOpen(!pickerOpen)}>
              {t(variantKey(variant))}
            </button>
            {pickerOpen && (
              <div role="listbox" className="q-fill-sound-picker">
                {fillSoundVariants.map((v) => (
                  <div
                    key={v}
                    role="option"
                    tabIndex={0}
                    aria-selected={v === variant}
                    onClick={() => choose(v)}
                    onKeyDown={(e) => {
                      if (e.key === 'Enter' || e.key === ' ') {
                        e.preventDefault();
                        choose(v);
                      }
                    }}
                  >
                    <button
                      type="button"
                      aria-label={`${t('sound_preview')}: ${t(variantKey(v))}`}
                      onClick={(e) => {
                        e.stopPropagation();
                        preview(v);
                      }}
                    >
                      {previewing === v ? '❚❚' : '▶'}
                    </button>
                    {t(variantKey(v))}
                  </div>
                ))}
              </div>
            )}
          </div>
        )
      }
    />
  );
}
