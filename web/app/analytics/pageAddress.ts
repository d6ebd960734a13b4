// Query (and fragment) parameters that carry a device-link token or a referral code; they never leave the page.
const PRIVATE_PARAMETERS = ['d', 'referral'];

/** The address as the analytics service may see it. */
export function cleanPageAddress(href: string): { url: string; search: string } {
  try {
    const url = new URL(href);
    for (const name of PRIVATE_PARAMETERS) url.searchParams.delete(name);
    // Device links carry their token in the fragment ("#d=..."), which toString() keeps.
    const fragment = new URLSearchParams(url.hash.replace(/^#/, ''));
    if (PRIVATE_PARAMETERS.some((name) => fragment.has(name))) {
      for (const name of PRIVATE_PARAMETERS) fragment.delete(name);
      url.hash = fragment.toString();
    }
    return { url: url.toString(), search: url.search };
  } catch {
    return { url: '', search: '' };
  }
}

/**
 * The addresses the service client adds to every event on its own (`$current_url` of its
 * identity events, `$referrer`, `$initial_referrer`, `current_url_search`), cleaned as the
 * facade's own are: those events never pass through the facade.
 */
export function cleanAddressProperties(properties: Record<string, unknown>): Record<string, unknown> {
  const cleaned: Record<string, unknown> = { ...properties };
  for (const [name, value] of Object.entries(properties)) {
    if (typeof value !== 'string') continue;
    if (/^https?:\/\//i.test(value)) cleaned[name] = cleanPageAddress(value).url;
    else if (name === 'current_url_search' && value) cleaned[name] = cleanPageAddress(`http://page/${value}`).search;
  }
  return cleaned;
}

// Property names that could hold a secret, a seed, a token or a signature; such values are dropped.
const SECRET_NAME = /seed|signature|secret|private.?key|password|mnemonic|^auth$|auth.?token|api.?key.?private|^token$/i;

export function withoutSecrets(properties: Record<string, unknown>): Record<string, unknown> {
  const kept: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(properties)) if (!SECRET_NAME.test(name)) kept[name] = value;
  return kept;
}
