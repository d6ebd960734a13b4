export { playSound, playFillSound, previewFillSound, fillSoundVariants, EFFECT_SOUNDS, FILL_SOUND_VOLUME, fillSoundFile } from './playSound';
export type { SoundName, FillSoundVariant } from './playSound';
export { playEffectSound, playOrderFillSound, useEffectSound } from './useSounds';
