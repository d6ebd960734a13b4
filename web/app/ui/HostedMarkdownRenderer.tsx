import Markdown, { type Components } from 'react-markdown';
import { isSafeHttpUrl } from '../i18n/markup';

const link: Components['a'] = ({ href, children }) =>
  isSafeHttpUrl(href) ? (
    <a href={href} target="_blank" rel="noopener noreferrer">
      {children}
    </a>
  ) : (
    <span>{children}</span>
  );

const withImages: Components = { a: link };
const withoutImages: Components = { a: link, img: () => null };

export default function HostedMarkdownRenderer({ text, images }: { text: string; images: boolean }) {
  return (
    <Markdown skipHtml components={images ? withImages : withoutImages}>
      {text}
    </Markdown>
  );
}
