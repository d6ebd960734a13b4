export function bundleRuntime(): Promise<string>;
export function serveSignerPage(wasmPath: string): Promise<{ url: string; close(): Promise<void> }>;
