// Two public DNS resolvers' HTTPS addresses; any answer from either means the device is online.
const env = (import.meta.env ?? {}) as Record<string, string | undefined>;
const PROBE_URLS: readonly string[] = (env.VITE_CONNECTIVITY_PROBE_URLS ?? 'https://1.1.1.1/,https://dns.google/')
  .split(',')
  .map((s) => s.trim())
  .filter(Boolean);

// A request that neither answers nor fails within this time counts as failed, so a network that
// drops packets silently cannot hold the health reading up.
const PROBE_TIMEOUT_MS = 5_000;

export function probeConnectivity(urls: readonly string[] = PROBE_URLS, request: typeof fetch = fetch): Promise<boolean> {
  // The first completed request settles it; only when every request fails is the device offline.
  return new Promise((resolve) => {
    let failed = 0;
    if (urls.length === 0) resolve(false);
    for (const url of urls) {
      request(url, { method: 'HEAD', mode: 'no-cors', cache: 'no-store', signal: AbortSignal.timeout(PROBE_TIMEOUT_MS) }).then(
        () => resolve(true),
        () => {
          if (++failed === urls.length) resolve(false);
        },
      );
    }
  });
}
