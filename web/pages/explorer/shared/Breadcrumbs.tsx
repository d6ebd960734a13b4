import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Icon } from '../../../app/ui/Icon';

/** "Explorer" (back to the home), a chevron, then where the page is. */
export function ExplorerBreadcrumbs({ current }: { current: ReactNode }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <nav aria-label="breadcrumb" className="mb-2 flex min-w-0 items-center gap-1 text-sm text-gray-4">
      <button
        type="button"
        className="cursor-pointer text-gray-3 hover:text-gray-0"
        onClick={() => {
          navigate('/explorer');
        }}
      >
        {t('explorer')}
      </button>
      <Icon icon="chevron" className="size-3 -rotate-90" />
      <span className="truncate text-gray-0">{current}</span>
    </nav>
  );
}
