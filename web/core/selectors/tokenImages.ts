// Addresses of token and chain images. Logo names come from the exchange, so they are
// checked and encoded before they become part of a URL.

// import.meta.env exists under the bundler only; Node runs this module bare.
const env: Partial<ImportMetaEnv> = import.meta.env ?? {};

/** Host of the token images, without a trailing slash; same origin when unset. */
const TOKEN_IMAGE_BASE = `${(env.VITE_ASSET_HOST ?? '').replace(/\/+$/, '')}/fe/token`;

const SAFE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;
const EXTENSIONS = new Set(['svg', 'png']);

/** The image address of a logo, or null for a name that could leave the image folder. */
export function tokenImageUrl(logo: string | null | undefined, extension?: string | null, base: string = TOKEN_IMAGE_BASE): string | null {
  if (!logo || !SAFE_NAME.test(logo) || logo.includes('..')) return null;
  const ext = extension && EXTENSIONS.has(extension) ? extension : 'svg';
  return `${base}/${encodeURIComponent(logo)}.${ext}`;
}

/** @public */
export const chainIcons: Readonly<Record<string, string>> = Object.fromEntries(
  Object.entries({
    eth: 'eth.svg',
    arb: 'arb.svg',
    sol: 'sol.svg',
    base: 'base.svg',
    avalanche: 'avax.svg',
    hl: 'hl.svg',
    btc: 'btc.svg',
    monad: 'mon.png',
    tron: 'trx.svg',
    polygon: 'matic.svg',
    bnb: 'bnb.svg',
    optimism: 'op.svg',
    abstract: 'abstract.svg',
    ethereal: 'ethereal.svg',
  }).map(([chain, file]) => [chain, `${TOKEN_IMAGE_BASE}/${file}`]),
);
