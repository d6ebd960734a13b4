import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { PageLayout } from '../frame/PageLayout';

export function NotFoundPage() {
  const { t } = useTranslation();
  return (
    <PageLayout title="">
      <div className="q-center-page" data-testid="not-found-page">
        <h1>404</h1>
        <h2>{t('page_not_found')}</h2>
        <p className="q-fg-secondary">{t('page_not_found_description')}</p>
        <Link to="/" className="q-btn q-btn-neutral q-btn-md q-w-full">
          {t('return_to_homepage')}
        </Link>
      </div>
    </PageLayout>
  );
}
