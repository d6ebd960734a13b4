// JSON whose integers may pass 2^53 (the order ids of a transaction's event_info) keeps them exact
// as text. The parser loads on first use: only a confirmed transaction needs it, not the first screen.
type Parse = (text: string) => unknown;

let parser: Promise<Parse> | null = null;

/** Starts loading the parser (a placement calls it as the order leaves, so the answer waits on nothing). */
export function loadExactJson(): Promise<Parse> {
  if (!parser) {
    const loading = import('json-bigint').then((m) => {
      const big = m.default({ storeAsString: true });
      return (text: string): unknown => big.parse(text);
    });
    // A load that failed is tried again on the next use.
    loading.catch(() => {
      if (parser === loading) parser = null;
    });
    parser = loading;
  }
  return parser;
}

/** The parsed value; null for empty or unparsable text, or while the parser cannot be loaded. */
export async function parseExactJson(text: string | null | undefined): Promise<unknown> {
  if (!text) return null;
  try {
    return (await loadExactJson())(text);
  } catch {
    return null;
  }
}
