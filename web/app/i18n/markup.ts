/**
 * A tiny parser for the named elements inside texts ("<Link>docs</Link>", "<br/>", "<Switch/>").
 * It only builds a tree: what each name becomes is decided by the renderer, never by the text.
 */
interface MarkupElement {
  type: 'element';
  name: string;
  attributes: Record<string, string>;
  children: MarkupNode[];
}
export type MarkupNode = string | MarkupElement;

const TAG = /<\s*(\/)?\s*([A-Za-z][\w-]*)((?:\s+[\w-]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?)*)\s*(\/)?\s*>/g;
const ATTRIBUTE = /([\w-]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g;
const VOID = new Set(['br', 'hr']);

function parseAttributes(text: string): Record<string, string> {
  const out: Record<string, string> = {};
  for (const m of text.matchAll(ATTRIBUTE)) out[m[1].toLowerCase()] = m[2] ?? m[3] ?? m[4] ?? '';
  return out;
}

export function parseMarkup(text: string): MarkupNode[] {
  const root: MarkupElement = { type: 'element', name: '#root', attributes: {}, children: [] };
  const stack: MarkupElement[] = [root];
  let last = 0;
  for (const m of text.matchAll(TAG)) {
    const top = stack[stack.length - 1];
    if (m.index > last) top.children.push(text.slice(last, m.index));
    last = m.index + m[0].length;
    const [, closing, name, attrs, selfClosing] = m;
    if (closing) {
      // Close the nearest open element of that name; a stray closing tag is dropped.
      const at = stack.map((e) => e.name).lastIndexOf(name);
      if (at > 0) stack.length = at;
      continue;
    }
    const element: MarkupElement = { type: 'element', name, attributes: parseAttributes(attrs), children: [] };
    top.children.push(element);
    if (!selfClosing && !VOID.has(name.toLowerCase())) stack.push(element);
  }
  if (last < text.length) stack[stack.length - 1].children.push(text.slice(last));
  return root.children;
}

/** Only web addresses may become links. */
export function isSafeHttpUrl(value: string | undefined): value is string {
  if (!value) return false;
  try {
    const url = new URL(value.trim());
    return url.protocol === 'https:' || url.protocol === 'http:';
  } catch {
    return false;
  }
}
