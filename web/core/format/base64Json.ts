// JSON carried as standard Base64 text.
export function decodeBase64Json<T = unknown>(text: string): T {
  const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  return JSON.parse(new TextDecoder().decode(bytes)) as T;
}
