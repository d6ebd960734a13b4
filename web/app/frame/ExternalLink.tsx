import type { AnchorHTMLAttributes } from 'react';
import { openExternalLink } from '../desktop/openExternalLink';

/** A link that leaves the client: a new tab on the web, the system's handler in the desktop shell. */
export function ExternalLink({ href, onClick, children, ...rest }: AnchorHTMLAttributes<HTMLAnchorElement> & { href: string | undefined }) {
  return (
    <a
      {...rest}
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      onClick={(event) => {
        onClick?.(event);
        if (!href || event.defaultPrevented) return;
        event.preventDefault();
        openExternalLink(href);
      }}
    >
      {children}
    </a>
  );
}
