import { useState, type ReactNode, type UIEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { FullScreenLoader } from './FullScreenLoader';
import { mergeClassNames } from './mergeClassNames';
import { useResponsive } from './responsive';

export interface ResponsiveListItem {
  date: ReactNode;
  version?: string;
  content: { title?: ReactNode; subTitle?: ReactNode; items: ReactNode[] };
}

/** A page of dated entries: one column on phones, a sticky date column beside the content elsewhere. */
export function ResponsiveList({
  items,
  headerButtons,
  pageTitle,
  isLoading,
  emptyText,
}: {
  items: ResponsiveListItem[];
  headerButtons?: ReactNode;
  pageTitle: string;
  isLoading?: boolean;
  /** What the list says when it has no entry. */
  emptyText?: string;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [edges, setEdges] = useState({ top: false, bottom: true });
  const onScroll = (e: UIEvent<HTMLDivElement>) => {
    const el = e.currentTarget;
    setEdges({ top: el.scrollTop > 0, bottom: Math.ceil(el.scrollTop + el.clientHeight) < el.scrollHeight });
  };
  if (isLoading) return <FullScreenLoader />;
  return (
    <div className="q-rlist">
      <div className="q-rlist-header">
        <h1 className="q-page-title">{t(pageTitle)}</h1>
        {headerButtons}
      </div>
      {/* A scrolling region takes focus, so the keyboard can scroll it too. */}
      <div
        className={mergeClassNames('q-rlist-body', !isMobile && edges.top && 'q-fade-top', !isMobile && edges.bottom && 'q-fade-bottom')}
        onScroll={onScroll}
        role="region"
        aria-label={t(pageTitle)}
        tabIndex={0}
      >
        {items.length === 0 && emptyText && <p className="q-rlist-empty">{emptyText}</p>}
        {items.map((item, i) => (
          <section
            key={item.version ?? i}
            className={mergeClassNames('q-rlist-entry', isMobile ? 'q-rlist-entry-mobile' : 'q-rlist-entry-desktop')}
          >
            <div className="q-rlist-date">
              <div>{item.date}</div>
              {item.version && <div className="q-fg-tertiary">{item.version}</div>}
            </div>
            <div className="q-rlist-content">
              {item.content.title != null && <h2>{item.content.title}</h2>}
              {item.content.subTitle != null && <p className="q-fg-secondary">{item.content.subTitle}</p>}
              <ul>
                {item.content.items.map((c, j) => (
                  <li key={j}>{c}</li>
                ))}
              </ul>
            </div>
          </section>
        ))}
      </div>
    </div>
  );
}
