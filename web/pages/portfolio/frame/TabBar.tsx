// The row of tabs above the account tables; a tab's total follows its label when not 0.
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import type { ButtonHTMLAttributes } from 'react';

export interface TabDef {
  key: string;
  text: string;
  tabDataTestId?: string;
}

export function TabButton({ isSelected, noIndicator, dataTestId, className, ...rest }: ButtonHTMLAttributes<HTMLButtonElement> & { isSelected: boolean; noIndicator?: boolean; dataTestId?: string }) {
  return (
    <button type="button" role="tab" aria-selected={isSelected} data-testid={dataTestId}
      className={mergeClassNames('qp-tab', isSelected && 'qp-tab-selected', !noIndicator && isSelected && 'qp-tab-indicator', className)} {...rest} />
  );
}

export function TabBar({ tabs, selectedTabKey, setSelectedTabKey, totals, className, noIndicator }: {
  tabs: readonly TabDef[];
  selectedTabKey: string;
  setSelectedTabKey: (key: string) => void;
  totals?: Record<string, number | undefined>;
  className?: string;
  noIndicator?: boolean;
}) {
  return (
    <div role="tablist" className={mergeClassNames('qp-tabbar', className)}>
      {tabs.map((tab) => {
        const total = totals?.[tab.key];
        return (
          <TabButton key={tab.key} isSelected={tab.key === selectedTabKey} noIndicator={noIndicator}
            dataTestId={tab.tabDataTestId ?? `tab-${tab.key}`} onClick={() => setSelectedTabKey(tab.key)}>
            {total ? `${tab.text} (${total})` : tab.text}
          </TabButton>
        );
      })}
    </div>
  );
}
