// Which account and key a refused request was signed or authenticated with, so that a reset
// after an invalid signature forgets that key only and leaves every other account's key alone.

export interface RefusedKey {
  accountIndex: number;
  apiKeyIndex: number | null;
}

const asInteger = (value: unknown): number | null => {
  const number = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof number === 'number' && Number.isSafeInteger(number) ? number : null;
};

function fromSignedTx(txInfo: string): RefusedKey | null {
  try {
    const tx = JSON.parse(txInfo) as Record<string, unknown>;
    const accountIndex = asInteger(tx.AccountIndex ?? tx.FromAccountIndex);
    return accountIndex === null ? null : { accountIndex, apiKeyIndex: asInteger(tx.ApiKeyIndex) };
  } catch {
    return null;
  }
}

function fromForm(body: unknown): RefusedKey | null {
  let form: URLSearchParams;
  if (body instanceof URLSearchParams) form = body;
  else if (typeof body === 'string') form = new URLSearchParams(body);
  else return null;

  const txInfo = form.get('tx_info');
  if (txInfo) return fromSignedTx(txInfo);
  const txInfos = form.get('tx_infos');
  if (!txInfos) return null;
  try {
    const first = (JSON.parse(txInfos) as unknown[])[0];
    return typeof first === 'string' ? fromSignedTx(first) : null;
  } catch {
    return null;
  }
}

/** An authentication token reads "expiry:account:key:signature". */
function fromAuthorization(headers: HeadersInit | undefined): RefusedKey | null {
  const token = new Headers(headers).get('Authorization');
  if (!token) return null;
  const [, account, key] = token.split(':');
  const accountIndex = asInteger(account);
  return accountIndex === null ? null : { accountIndex, apiKeyIndex: asInteger(key) };
}

export function refusedKeyOf(init: RequestInit, fallbackAccountIndex: number | null): RefusedKey | null {
  return (
    fromForm(init.body) ??
    fromAuthorization(init.headers) ??
    (fallbackAccountIndex ? { accountIndex: fallbackAccountIndex, apiKeyIndex: null } : null)
  );
}
