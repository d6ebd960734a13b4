import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Button } from '../ui/Button';

export function NotFoundPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <main className="q-center-page" data-testid="not-found-page">
      <h1>404</h1>
      <h2>{t('not_found_title')}</h2>
      <p className="q-fg-secondary">{t('not_found_description')}</p>
      <Button variant="primary" text={t('back_to_trade')} onClick={() => navigate('/trade')} />
    </main>
  );
}
