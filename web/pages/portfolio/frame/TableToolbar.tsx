// The row above a table that holds its tabs, filters and menus.
import type { ReactNode } from 'react';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { useResponsive } from '../../../app/ui/responsive';

export function TableToolbar({ className, children }: { className?: string; children?: ReactNode }) {
  const { isMobile } = useResponsive();
  return <div className={mergeClassNames('qp-table-toolbar', isMobile && 'qp-table-toolbar-mobile', className)}>{children}</div>;
}
