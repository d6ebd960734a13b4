import { memberOf } from '../../core/memberOf';

/** What the firewall's challenge script publishes on the window once it has run. */
export interface ChallengeApi {
  renderCaptcha(
    container: HTMLElement,
    options: { apiKey: string; onSuccess: (token: string) => void; onError?: (error: unknown) => void },
  ): void;
}

let loading: { url: string; promise: Promise<ChallengeApi> } | null = null;

const isChallengeApi = (value: unknown): value is ChallengeApi => typeof memberOf(value, 'renderCaptcha') === 'function';

const published = (): ChallengeApi | undefined => {
  // The captcha vendor's script sets this global; nothing declares it.
  const api = memberOf(window, 'AwsWafCaptcha');
  return isChallengeApi(api) ? api : undefined;
};

/**
 * Loads the challenge script once per page; a script that fails to load, or runs without
 * publishing its interface, is tried again on the next call.
 */
export function loadChallengeScript(url: string): Promise<ChallengeApi> {
  const ready = published();
  if (ready) return Promise.resolve(ready);
  if (loading?.url === url) return loading.promise;
  const promise = new Promise<ChallengeApi>((resolve, reject) => {
    const script = document.createElement('script');
    script.src = url;
    script.async = true;
    script.onload = () => {
      const api = published();
      if (api) resolve(api);
      else reject(new Error('the challenge script published no challenge'));
    };
    script.onerror = () => reject(new Error(`the challenge script did not load from ${url}`));
    document.head.appendChild(script);
  });
  loading = { url, promise };
  promise.catch(() => {
    if (loading?.promise === promise) loading = null;
  });
  return promise;
}
