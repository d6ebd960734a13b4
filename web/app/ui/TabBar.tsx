// The row of tabs above the account tables; a tab's total follows its label when not 0. A row
// wider than its room scrolls, fades the edge that hides more tabs and keeps the chosen one centred.
import { useCallback, useEffect, useRef, useState, type ButtonHTMLAttributes } from 'react';
import { Tooltip } from './Tooltip';
import { mergeClassNames } from './mergeClassNames';
import { moveAlongTabs, tabStop } from './rovingFocus';

export interface TabDef {
  key: string;
  text: string;
  tooltip?: string;
  tabClassName?: string;
  indicatorClassName?: string;
  tabDataTestId?: string;
}

function TabButton({
  isSelected,
  noIndicator,
  indicatorClassName,
  dataTestId,
  className,
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & {
  isSelected: boolean;
  noIndicator?: boolean;
  indicatorClassName?: string;
  dataTestId?: string;
}) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={isSelected}
      tabIndex={tabStop(isSelected)}
      data-testid={dataTestId}
      className={mergeClassNames(
        'qp-tab',
        isSelected && 'qp-tab-selected',
        !noIndicator && isSelected && mergeClassNames('qp-tab-indicator', indicatorClassName),
        className,
      )}
      {...rest}
    />
  );
}

/** Which edges hide more tabs. */
export function overflowEdges(el: { scrollLeft: number; scrollWidth: number; clientWidth: number }): { left: boolean; right: boolean } {
  if (el.scrollWidth <= el.clientWidth) return { left: false, right: false };
  return { left: el.scrollLeft > 0, right: Math.ceil(el.scrollLeft + el.clientWidth) < el.scrollWidth };
}

export function TabBar({
  tabs,
  selectedTabKey,
  setSelectedTabKey,
  totals,
  className,
  noIndicator,
  rowDataTestId,
}: {
  tabs: readonly TabDef[];
  selectedTabKey: string;
  setSelectedTabKey: (key: string) => void;
  totals?: Record<string, number | undefined>;
  className?: string;
  noIndicator?: boolean;
  rowDataTestId?: string;
}) {
  const row = useRef<HTMLDivElement>(null);
  const [edges, setEdges] = useState({ left: false, right: false });
  const measure = useCallback(() => {
    if (row.current)
      setEdges((e) => {
        const next = overflowEdges(row.current!);
        return next.left === e.left && next.right === e.right ? e : next;
      });
  }, []);
  const centre = useCallback(() => {
    const el = row.current;
    const tab = el?.querySelector<HTMLElement>('[aria-selected="true"]');
    if (!el || !tab || el.scrollWidth <= el.clientWidth) return;
    el.scrollTo?.({ left: tab.offsetLeft - (el.clientWidth - tab.offsetWidth) / 2, behavior: 'smooth' });
  }, []);
  useEffect(() => {
    centre();
    measure();
  }, [selectedTabKey, tabs.length, centre, measure]);
  useEffect(() => {
    const onResize = () => {
      measure();
      centre();
    };
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, [measure, centre]);
  return (
    <div
      ref={row}
      role="tablist"
      data-testid={rowDataTestId}
      onScroll={measure}
      onKeyDown={moveAlongTabs}
      className={mergeClassNames(
        'qp-tabbar',
        tabs.length === 2 && 'qp-tabbar-halves',
        edges.left && 'qp-fade-left',
        edges.right && 'qp-fade-right',
        className,
      )}
    >
      {tabs.map((tab) => {
        const total = totals?.[tab.key];
        const button = (
          <TabButton
            key={tab.key}
            isSelected={tab.key === selectedTabKey}
            noIndicator={noIndicator}
            indicatorClassName={tab.indicatorClassName}
            className={tab.tabClassName}
            dataTestId={tab.tabDataTestId ?? `tab-${tab.key}`}
            onClick={() => setSelectedTabKey(tab.key)}
          >
            {total ? `${tab.text} (${total})` : tab.text}
          </TabButton>
        );
        return tab.tooltip ? (
          <Tooltip key={tab.key} title={tab.tooltip}>
            {button}
          </Tooltip>
        ) : (
          button
        );
      })}
    </div>
  );
}
