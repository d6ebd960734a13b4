import { useTranslation } from 'react-i18next';
import { PageLayout } from '../../../app/frame/PageLayout';
import { useResponsive } from '../../../app/ui/responsive';
import { ExplorerSearch } from '../search/ExplorerSearch';
import { ExplorerBreadcrumbs } from './Breadcrumbs';

export type NotFoundType = 'account' | 'batch' | 'block' | 'log' | 'market';

/** The explorer's page for something it does not know. */
export function NotFoundExplorer({ type, value }: { type: NotFoundType; value: string }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  return (
    <PageLayout
      title={`${t(type)} ${t('not_found')}`}
      breadcrumbs={<ExplorerBreadcrumbs current={`${t(type)} ${value}`} />}
      desktopActions={<ExplorerSearch />}
    >
      {isMobile && <ExplorerSearch />}
      <div className="flex min-h-80 items-center justify-center text-center text-gray-3" data-testid="explorer-not-found">
        {t(type)}
        {t('page_not_available')}
      </div>
    </PageLayout>
  );
}
