export function findSignerWasm(): string | undefined;
export function buildOrderPage(wasm?: string): Promise<string>;
export function serveOrderPage(dir: string): Promise<{ url: string; close(): void }>;
