import { useTranslation } from 'react-i18next';
import { Button } from '../ui/Button';

/** Shown in place of the whole tree after a rendering error; a full load of "/" starts over. */
export function ErrorPage() {
  const { t } = useTranslation();
  return (
    <main className="q-center-page" data-testid="error-page">
      <h1>Oops!</h1>
      <h2>{t('error_page_header')}</h2>
      <p className="q-fg-secondary">{t('error_page_body')}</p>
      <Button variant="primary" text={t('return_to_homepage')} onClick={() => window.location.assign('/')} />
    </main>
  );
}
