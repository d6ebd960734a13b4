import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { PageLayout } from '../../../app/frame/PageLayout';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { competitionList } from '../../../trading/competitions/competitions';
import '../info.css';

/** The competitions, latest end first; only the commodity competition opens a leaderboard. */
export function CompetitionsPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const format = useDateFormatter();
  const state = useAppStore((s) => s.accountExistence);
  const date = (ms: number) => (Number.isFinite(ms) ? format(ms, 'MONTH_DAY_YEAR_HOUR_MINUTE') : '-');
  const authenticate = () => useAppStore.setState({ showOnboarding: true });
  const [before, after] = t('authenticate_to_see_competitions').split(/<Authenticate>.*<\/Authenticate>/);
  return (
    <PageLayout title={t('competitions')}>
      <div className="qi-page" data-testid="competitions-page">
        {state === 'KeysDontMatch' ? (
          <p className="qi-note">
            {before}
            <button type="button" className="qi-range" onClick={authenticate}>{t('authenticate')}</button>
            {after}
          </p>
        ) : state === 'Deciding' ? (
          <p className="qi-note">...</p>
        ) : (
          <div className="qi-table-wrap">
            <table className="qi-table" data-testid="competitions-table">
              <thead>
                <tr><th>{t('name')}</th><th>{t('description')}</th><th>{t('start_date')}</th><th>{t('end_date')}</th></tr>
              </thead>
              <tbody>
                {competitionList(t).map(({ def, start, end, status }) => {
                  const opens = def.id === 'commodity';
                  return (
                    <tr key={def.id} className={opens ? 'qi-clickable' : undefined} data-testid={`competition-${def.id}`} onClick={opens ? () => navigate(`/competitions/${def.id}`) : undefined}>
                      <td>
                        {t(def.nameKey)}
                        {status !== 'finished' && <span className={status === 'soon' ? 'qi-badge qi-badge-soon' : 'qi-badge qi-badge-active'}>{t(status)}</span>}
                      </td>
                      <td title={t(def.descriptionKey)} className="qi-muted">{t(def.descriptionKey).replace(/<[^>]+>/g, '').slice(0, 120)}</td>
                      <td>{date(start)}</td>
                      <td>{date(end)}</td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
          </div>
        )}
      </div>
    </PageLayout>
  );
}

export default CompetitionsPage;
