import { useLayoutStore } from '../../pages/trade/layout/layoutStore';
import type { LayoutPreferences } from '../../pages/trade/layout/layoutSchema';

/** Tests: set some layout flags without touching storage. */
export function setLayoutFlags(flags: Partial<LayoutPreferences>): void {
  useLayoutStore.setState((s) => ({ layoutPreferences: { ...s.layoutPreferences, ...flags } }));
}
