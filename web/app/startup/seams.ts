// Start-up steps that other features provide; each is replaced by the real call when it lands.

/** Loads the trade page's layout preferences from storage. */
export function loadLayoutPreferences(): void {}
