import { forwardRef, type ReactNode } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { moveAlongTabs, tabStop } from './rovingFocus';

interface TabItem<K extends string> {
  key: K;
  label: ReactNode;
  testId?: string;
}

export interface TabsProps<K extends string> {
  items: readonly TabItem<K>[];
  value: K;
  onChange: (key: K) => void;
  /** scrolls sideways instead of wrapping */
  scroll?: boolean;
  className?: string;
  'aria-label'?: string;
  'data-testid'?: string;
}

function TabsInner<K extends string>(
  { items, value, onChange, scroll, className, ...rest }: TabsProps<K>,
  ref: React.ForwardedRef<HTMLDivElement>,
) {
  return (
    <div
      ref={ref}
      role="tablist"
      {...rest}
      className={mergeClassNames('q-tabs', scroll && 'q-tabs-scroll', className)}
      onKeyDown={moveAlongTabs}
    >
      {items.map((item) => (
        <button
          key={item.key}
          type="button"
          role="tab"
          aria-selected={item.key === value}
          tabIndex={tabStop(item.key === value)}
          data-testid={item.testId}
          onClick={() => onChange(item.key)}
        >
          {item.label}
        </button>
      ))}
    </div>
  );
}

/** A row of text tabs; the chosen one is underlined. */
export const Tabs = forwardRef(TabsInner) as <K extends string>(
  props: TabsProps<K> & { ref?: React.Ref<HTMLDivElement> },
) => ReturnType<typeof TabsInner>;
