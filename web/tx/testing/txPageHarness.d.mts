export function buildTxPage(wasmPath: string, env?: Record<string, string>): Promise<string>;
