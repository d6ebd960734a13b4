// @vitest-environment jsdom
import { loadChallengeScript } from './challengeScript';

const scripts = () => [...document.head.querySelectorAll('script')];
const publish = () => Object.assign(window, { AwsWafCaptcha: { renderCaptcha: () => {} } });

describe('loading the challenge script', () => {
  beforeEach(() => {
    document.head.replaceChildren();
    delete (window as { AwsWafCaptcha?: unknown }).AwsWafCaptcha;
  });

  test('one script for any number of callers; it counts as loaded once it has published its challenge', async () => {
    const first = loadChallengeScript('http://127.0.0.1:1/a.js');
    const second = loadChallengeScript('http://127.0.0.1:1/a.js');
    expect(scripts()).toHaveLength(1);
    publish();
    scripts()[0].dispatchEvent(new Event('load'));
    expect(await first).toBe(await second);
    expect(await loadChallengeScript('http://127.0.0.1:1/a.js')).toBe(await first);
    expect(scripts()).toHaveLength(1);
  });

  test.each([
    ['fails to load', 'error'],
    ['runs without publishing a challenge', 'load'],
  ])('a script that %s is refused, and the next call tries again', async (_, event) => {
    const url = `http://127.0.0.1:1/${event}.js`;
    const failed = loadChallengeScript(url);
    scripts()[0].dispatchEvent(new Event(event));
    await expect(failed).rejects.toThrow();
    const again = loadChallengeScript(url);
    expect(scripts()).toHaveLength(2);
    publish();
    scripts()[1].dispatchEvent(new Event('load'));
    await expect(again).resolves.toBeDefined();
  });
});
