import { useCallback } from 'react';
import { useAppStore } from '../../core/store';
import { playFillSound, playSound, type FillSoundVariant, type SoundName } from './playSound';

/** Effect sounds only play in fun mode; callers need not check it themselves. */
export function playEffectSound(name: SoundName): void {
  if (useAppStore.getState().preferences.funMode) playSound(name);
}

/** The fill sound follows its own switch and variant, independent of fun mode. */
export function playOrderFillSound(): void {
  const { orderFilledSound, orderFillSoundVariant } = useAppStore.getState().preferences;
  if (orderFilledSound) playFillSound(orderFillSoundVariant);
}
