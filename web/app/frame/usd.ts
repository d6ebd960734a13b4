/** A dollar amount with two decimals, or "-" when unknown. */
export const usd = (value: number | null | undefined) =>
  value == null ? '-' : `$${value.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
