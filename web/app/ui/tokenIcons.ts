// Token logos come from the store once the reference data is loaded.
const EMPTY: Record<string, string> = {};
export function useTokenIconMap(): Record<string, string> {
  return EMPTY;
}
