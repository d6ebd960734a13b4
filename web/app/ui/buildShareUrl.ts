type ShareParam = string | number | boolean | Array<string | number> | null | undefined;

/** The share target with its parameters as a query; lists are comma-joined, spaces become %20. */
export function buildShareUrl({ targetPlatformUrl, ...params }: { targetPlatformUrl: string } & Record<string, ShareParam>): string {
  const query = new URLSearchParams();
  for (const [key, value] of Object.entries(params)) {
    if (value == null) continue;
    query.append(key, Array.isArray(value) ? value.join(',') : String(value));
  }
  const text = query.toString();
  // URLSearchParams writes spaces as "+", which several share targets show literally.
  return (text ? `${targetPlatformUrl}?${text}` : targetPlatformUrl).replace(/\+/g, '%20');
}
