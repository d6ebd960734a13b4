import { cloneElement, Fragment, isValidElement, type ReactElement, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { isSafeHttpUrl, parseMarkup, type MarkupNode } from './markup';

/** What a named element of a text becomes: an element to fill with the children, or a function. */
type RichComponent = ReactElement | ((children: ReactNode) => ReactNode);
export type RichComponents = Record<string, RichComponent>;

/** Links that open outside the page; anything but http or https stays plain text. */
export function SafeExternalLink({ href, children, className }: { href: string | undefined; children?: ReactNode; className?: string }) {
  if (!isSafeHttpUrl(href)) return <>{children}</>;
  return (
    <a href={href} target="_blank" rel="noopener noreferrer" className={className}>
      {children}
    </a>
  );
}

// Elements every text may use. Nothing else a text names is drawn as an element.
const FIXED: RichComponents = {
  br: () => <br />,
  strong: (c) => <strong>{c}</strong>,
  b: (c) => <strong>{c}</strong>,
  em: (c) => <em>{c}</em>,
  i: (c) => <em>{c}</em>,
  p: (c) => <p>{c}</p>,
  ul: (c) => <ul>{c}</ul>,
  li: (c) => <li>{c}</li>,
  highlight: (c) => <span className="q-highlight">{c}</span>,
  Emphasize: (c) => <span className="q-emphasize">{c}</span>,
};
// Their content is never shown, not even as text.
const DROPPED = new Set(['script', 'style', 'iframe', 'object', 'embed', 'template']);

const SLOT = '\u0000';

function fill(text: string, values: unknown[]): ReactNode {
  if (!text.includes(SLOT)) return text;
  return text
    .split(new RegExp(`${SLOT}(\\d+)${SLOT}`))
    .map((part, i) => (i % 2 === 1 ? String(values[Number(part)] ?? '') : part))
    .join('');
}

function renderNodes(nodes: MarkupNode[], components: RichComponents, values: unknown[], path: string): ReactNode[] {
  return nodes.map((node, index) => {
    const key = `${path}.${index}`;
    if (typeof node === 'string') return <Fragment key={key}>{fill(node, values)}</Fragment>;
    if (DROPPED.has(node.name.toLowerCase())) return null;
    const children = renderNodes(node.children, components, values, key);
    const inner = children.length ? children : undefined;
    const given = components[node.name] ?? FIXED[node.name];
    if (given) {
      if (isValidElement(given)) return cloneElement(given as ReactElement<{ children?: ReactNode }>, { key }, ...(inner ?? []));
      return <Fragment key={key}>{(given as (c: ReactNode) => ReactNode)(inner)}</Fragment>;
    }
    if (node.name.toLowerCase() === 'a') {
      const href = fill(node.attributes.href ?? '', values);
      return (
        <SafeExternalLink key={key} href={typeof href === 'string' ? href : undefined}>
          {inner}
        </SafeExternalLink>
      );
    }
    return <Fragment key={key}>{inner}</Fragment>;
  });
}

/**
 * Renders a text that may contain named elements. Values are inserted after the markup is read,
 * so a value can never add an element; a text can never produce raw HTML.
 */
export function renderRichText(template: string, components: RichComponents = {}, values: unknown[] = []): ReactNode {
  return <>{renderNodes(parseMarkup(template), components, values, 'r')}</>;
}

export interface RichTextProps {
  i18nKey: string;
  ns?: string;
  values?: Record<string, unknown>;
  components?: RichComponents;
}

export function RichText({ i18nKey, ns, values = {}, components }: RichTextProps) {
  const { t } = useTranslation(ns);
  const list: unknown[] = [];
  const slots: Record<string, string> = {};
  for (const [name, value] of Object.entries(values)) {
    slots[name] = `${SLOT}${list.length}${SLOT}`;
    list.push(value);
  }
  const template: string = t(i18nKey, { ...slots, ns });
  return renderRichText(template, components, list);
}
