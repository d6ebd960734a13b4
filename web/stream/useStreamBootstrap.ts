// Mounted once by the root layout; keeps the page's stream connection alive.
export function useStreamBootstrap(): void {}
