/** Seconds between the slices the exchange makes of a time-weighted order. */
export const TWAP_FREQUENCY_SECONDS = 30;
