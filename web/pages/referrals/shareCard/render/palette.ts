// The share cards' colours: palette tokens by value, so a picture looks the same in every theme of the app.
export const CARD_COLORS = {
  gray0: '#F3F3F3',
  gray3: '#B4B4B6',
  gray4: '#9B9B9E',
  gray11: '#121218',
  black: '#06060C',
  green4: '#49DBA1',
  green10: '#159564',
  green12: '#116C4B',
  green15: '#0A2F25',
  green16: '#081A19',
  red4: '#FF6072',
  red5: '#FF4C61',
  red10: '#B4293B',
  red12: '#821F2E',
  red13: '#6A1A27',
  red14: '#511520',
} as const;

export type CardColour = 'blue' | 'green' | 'red';
export type BackgroundKit<T> = Record<CardColour, T>;

const colourOf = (value: number | null | undefined): CardColour => (!value ? 'blue' : value > 0 ? 'green' : 'red');

/** The large value's colour by the figure's sign. */
export function getShareValueColor(value: number | null | undefined): string {
  const colour = colourOf(value);
  return colour === 'blue' ? CARD_COLORS.gray0 : colour === 'green' ? CARD_COLORS.green4 : CARD_COLORS.red5;
}

/** The kit's picture for the figure's sign: blue for none or 0. */
export function pickPnlColor<T>(kit: BackgroundKit<T>, value: number | null | undefined): T {
  return kit[colourOf(value)];
}
