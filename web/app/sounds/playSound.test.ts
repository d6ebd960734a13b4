import { playFillSound, playSound, previewFillSound, resetSoundsForTests } from './playSound';
import { playEffectSound, playOrderFillSound } from './useSounds';
import { useAppStore } from '../../core/store';

class FakeAudio {
  static made: FakeAudio[] = [];
  static refuse = false;
  currentTime = 0;
  volume = 1;
  preload = '';
  plays = 0;
  constructor(public src: string) {
    FakeAudio.made.push(this);
  }
  play() {
    this.plays += 1;
    return FakeAudio.refuse ? Promise.reject(new Error('NotAllowedError')) : Promise.resolve();
  }
}

beforeEach(() => {
  FakeAudio.made = [];
  FakeAudio.refuse = false;
  resetSoundsForTests();
  vi.stubGlobal('Audio', FakeAudio);
});
afterEach(() => vi.unstubAllGlobals());

describe('sounds', () => {
  test('repeats reuse one element per sound and restart it from the beginning', () => {
    playFillSound('chime');
    FakeAudio.made[0].currentTime = 0.2;
    playFillSound('chime');
    playSound('placeOrder');
    expect(FakeAudio.made.map((a) => [a.src, a.volume, a.preload])).toEqual([
      ['/sounds/order-fill-chime.mp3', 0.5, 'auto'],
      ['/sounds/placeOrderSound.mp3', 0.7, 'auto'],
    ]);
    expect(FakeAudio.made[0].plays).toBe(2);
    expect(FakeAudio.made[0].currentTime).toBe(0);
  });

  test('a refused start is silent for events and reported only by the preview', async () => {
    FakeAudio.refuse = true;
    expect(() => playSound('liquidation')).not.toThrow();
    const onError = vi.fn();
    const first = previewFillSound('dark', onError);
    const second = previewFillSound('dark', onError);
    await new Promise((r) => setTimeout(r, 0));
    expect(first).not.toBe(second);
    expect(onError).toHaveBeenCalledTimes(2);
  });

  test.each([
    [{ funMode: false, orderFilledSound: true }, [], ['/sounds/order-fill-palm-muted.mp3']],
    [{ funMode: true, orderFilledSound: false }, ['/sounds/cancelOrderSound.mp3'], []],
  ])('preferences %o switch effect and fill sounds independently', (prefs, effects, fills) => {
    useAppStore.setState((s) => ({ preferences: { ...s.preferences, ...prefs, orderFillSoundVariant: 'palm-muted' } }));
    playEffectSound('cancelOrder');
    playOrderFillSound();
    expect(FakeAudio.made.map((a) => a.src)).toEqual([...effects, ...fills]);
  });
});
