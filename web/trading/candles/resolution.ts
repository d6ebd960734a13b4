// Chart resolutions, their lengths and the exchange period each is fetched and streamed in.
const TABLE: Record<string, [ms: number, period: string]> = {
  '1': [60_000, '1m'],
  '3': [180_000, '1m'],
  '5': [300_000, '5m'],
  '15': [900_000, '15m'],
  '30': [1_800_000, '30m'],
  '60': [3_600_000, '1h'],
  '120': [7_200_000, '1h'],
  '240': [14_400_000, '4h'],
  '480': [28_800_000, '4h'],
  '720': [43_200_000, '12h'],
  '1D': [86_400_000, '1d'],
  '3D': [259_200_000, '1d'],
  '1W': [604_800_000, '1d'],
  '1M': [2_592_000_000, '1d'],
};

export const resolutionToMs = (resolution: string | null | undefined): number =>
  resolution != null && Object.hasOwn(TABLE, resolution) ? TABLE[resolution][0] : 0;

export const resolutionToCandleChannel = (resolution: string | null | undefined): string =>
  resolution != null && Object.hasOwn(TABLE, resolution) ? TABLE[resolution][1] : '';
