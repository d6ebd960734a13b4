import { lazy, Suspense } from 'react';

// The renderer is a large chunk that only a few hosted texts need: it loads with the first one shown.
const Renderer = lazy(() => import('./HostedMarkdownRenderer'));

/**
 * A text from the hosted texts, in Markdown: no raw HTML, and only web addresses as links, opened
 * in a new tab. `images` keeps the text's pictures; without it they are dropped.
 */
export function HostedMarkdown({ text, images = false }: { text: string; images?: boolean }) {
  return (
    <Suspense fallback={null}>
      <Renderer text={text} images={images} />
    </Suspense>
  );
}
