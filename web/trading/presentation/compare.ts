const isMissingNumber = (v: number | null | undefined) => v === null || v === undefined || Number.isNaN(v);

/** Missing values last in either direction. */
export function compareNumbersNullsLast(a: number | null | undefined, b: number | null | undefined, descending = false): number {
  const ma = isMissingNumber(a);
  const mb = isMissingNumber(b);
  if (ma && mb) return 0;
  if (ma) return 1;
  if (mb) return -1;
  const diff = (a as number) - (b as number);
  return descending ? -diff : diff;
}

const collator = new Intl.Collator(undefined, { sensitivity: 'base' });

/** A to Z ascending, case- and accent-insensitive; missing values last in either direction. */
export function compareStringsNullsLast(a: string | null | undefined, b: string | null | undefined, descending = false): number {
  const ma = a === null || a === undefined;
  const mb = b === null || b === undefined;
  if (ma && mb) return 0;
  if (ma) return 1;
  if (mb) return -1;
  const order = collator.compare(a, b);
  return descending ? -order : order;
}
