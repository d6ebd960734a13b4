// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store';
import { CaptchaDialog } from './CaptchaDialog';
import type { ChallengeApi } from './challengeScript';

const load = vi.hoisted(() => vi.fn());
vi.mock('./challengeScript', () => ({ loadChallengeScript: load }));
vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
window.matchMedia ??= ((query: string) => ({
  matches: false,
  media: query,
  addEventListener() {},
  removeEventListener() {},
  addListener() {},
  removeListener() {},
})) as unknown as typeof window.matchMedia;

const setScript = (url: string) => Object.assign(window, { AWS_WAF_ENV: { JSAPI_URL: url, CAPTCHA_API_KEY: '' } });
const requested = () => useAppStore.getState().showAWSWAFCaptcha;

describe('the firewall challenge', () => {
  beforeEach(() => {
    load.mockReset();
    useAppStore.setState({ showAWSWAFCaptcha: false });
  });

  test.each([
    ['no script address', ''],
    ['an address that is not http(s)', 'javascript:alert(1)'],
  ])('with %s it is off: a request is withdrawn at once', async (_, url) => {
    setScript(url);
    render(<CaptchaDialog />);
    act(() => useAppStore.setState({ showAWSWAFCaptcha: true }));
    await waitFor(() => expect(requested()).toBe(false));
    expect(screen.queryByTestId('captcha-dialog')).toBeNull();
    expect(load).not.toHaveBeenCalled();
  });

  test('a refused status call shows the challenge; its answer closes it and the status is read again', async () => {
    setScript('http://127.0.0.1:8792/firewall/challenge.js');
    let answered: ((token: string) => void) | undefined;
    const renderCaptcha = vi.fn<ChallengeApi['renderCaptcha']>((container, options) => {
      container.textContent = 'What is 2 + 3?';
      answered = options.onSuccess;
    });
    load.mockResolvedValue({ renderCaptcha });
    const invalidate = vi.spyOn(queryClient, 'invalidateQueries');
    render(<CaptchaDialog />);
    act(() => useAppStore.setState({ showAWSWAFCaptcha: true }));
    await screen.findByText('What is 2 + 3?');
    expect(load).toHaveBeenCalledWith('http://127.0.0.1:8792/firewall/challenge.js');
    expect(renderCaptcha.mock.calls[0][0]).toBe(screen.getByTestId('captcha-slot'));
    expect(renderCaptcha.mock.calls[0][1].apiKey).toBe('');
    act(() => answered!('token-1'));
    expect(requested()).toBe(false);
    expect(invalidate).toHaveBeenCalledWith({ queryKey: ['health'] });
    await waitFor(() => expect(screen.queryByTestId('captcha-dialog')).toBeNull());
  });

  test('a script that does not load says so, and closing the dialog withdraws the request', async () => {
    setScript('https://challenge.example/script.js');
    load.mockRejectedValue(new Error('did not load'));
    render(<CaptchaDialog />);
    act(() => useAppStore.setState({ showAWSWAFCaptcha: true }));
    expect((await screen.findByRole('alert')).textContent).toBe('firewall_challenge_unavailable');
    await userEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(requested()).toBe(false);
  });
});
