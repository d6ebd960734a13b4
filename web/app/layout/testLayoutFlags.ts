import { useLayoutStore } from '../../core/preferences/layout/layoutStore';
import type { LayoutPreferences } from '../../core/preferences/layout/layoutSchema';

/** Tests: set some layout flags without touching storage. */
export function setLayoutFlags(flags: Partial<LayoutPreferences>): void {
  useLayoutStore.setState((s) => ({ layoutPreferences: { ...s.layoutPreferences, ...flags } }));
}
