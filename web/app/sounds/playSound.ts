const EFFECT_SOUNDS = {
  closePosition: { file: '/sounds/closePositionSound.mp3', volume: 0.6 },
  reversePosition: { file: '/sounds/reversePositionSound.mp3', volume: 0.7 },
  placeOrder: { file: '/sounds/placeOrderSound.mp3', volume: 0.7 },
  cancelOrder: { file: '/sounds/cancelOrderSound.mp3', volume: 0.6 },
  liquidation: { file: '/sounds/liquidationSound.mp3', volume: 0.8 },
  kavel: { file: '/sounds/kavel.mp3', volume: 0.8 },
} as const;
export type SoundName = keyof typeof EFFECT_SOUNDS;

export const fillSoundVariants = ['neutral', 'chime', 'dark', 'palm-muted'] as const;
export type FillSoundVariant = (typeof fillSoundVariants)[number];
const FILL_SOUND_VOLUME = 0.5;
const fillSoundFile = (variant: FillSoundVariant): string => `/sounds/order-fill-${variant}.mp3`;

function createAudio(file: string, volume: number): HTMLAudioElement | null {
  if (typeof Audio === 'undefined') return null;
  const audio = new Audio(file);
  audio.preload = 'auto';
  audio.volume = volume;
  return audio;
}

/** Rewinds and starts; a refused start (no user gesture yet, no device) is ignored. */
function restart(audio: HTMLAudioElement): Promise<void> {
  try {
    audio.currentTime = 0;
    return Promise.resolve(audio.play()).catch(() => {});
  } catch {
    return Promise.resolve();
  }
}

// One element per sound for the page's lifetime: fetched once, and a repeat cuts the previous play.
const kept = new Map<string, HTMLAudioElement>();
function keptAudio(file: string, volume: number): HTMLAudioElement | null {
  let audio = kept.get(file);
  if (!audio) {
    const created = createAudio(file, volume);
    if (!created) return null;
    kept.set(file, (audio = created));
  }
  return audio;
}

export function playSound(name: SoundName): void {
  const sound = EFFECT_SOUNDS[name];
  const audio = sound && keptAudio(sound.file, sound.volume);
  if (audio) void restart(audio);
}

export function playFillSound(variant: FillSoundVariant): void {
  const audio = keptAudio(fillSoundFile(variant), FILL_SOUND_VOLUME);
  if (audio) void restart(audio);
}

/** A fresh element for the settings preview; a failed start is reported through `onError`. */
export function previewFillSound(variant: FillSoundVariant, onError?: (error: unknown) => void): HTMLAudioElement | null {
  const audio = createAudio(fillSoundFile(variant), FILL_SOUND_VOLUME);
  if (!audio) return null;
  audio.currentTime = 0;
  Promise.resolve()
    .then(() => audio.play())
    .catch((error: unknown) => onError?.(error));
  return audio;
}

/** For tests: forget the kept elements. */
export function resetSoundsForTests(): void {
  kept.clear();
}
