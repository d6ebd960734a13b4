export function findSignerWasm(): string | undefined;
export function buildOrderPage(wasm?: string, exchange?: { origin: string; stream: string }): Promise<string>;
export function serveOrderPage(dir: string): Promise<{ url: string; close(): void }>;
export function localExchangeBuilt(): boolean;
export function startOwnExchange(seed?: number): Promise<{ origin: string; stream: string; control: string; stop(): Promise<void> }>;
