import { getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { PageLayout } from '../../../app/frame/PageLayout';
import { useResponsive } from '../../../app/ui/responsive';
import { MobileTableCards } from '../../../app/ui/MobileTableCards';
import '../../../app/styles/account.css';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { competitionList } from '../../../trading/competitions/competitions';
import '../info.css';

const dateText = (ms: number, format: ReturnType<typeof useDateFormatter>) =>
  Number.isFinite(ms) ? format(ms, 'MONTH_DAY_YEAR_HOUR_MINUTE') : '-';

function NameCell({ name, status, label }: { name: string; status: string; label: string }) {
  return (
    <>
      {name}
      {status !== 'finished' && <span className={status === 'soon' ? 'qi-badge qi-badge-soon' : 'qi-badge qi-badge-active'}>{label}</span>}
    </>
  );
}

/** The competitions, latest end first; only the commodity competition opens a leaderboard. */
function CompetitionsPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const format = useDateFormatter();
  const state = useAppStore((s) => s.accountExistence);
  const date = (ms: number) => dateText(ms, format);
  const authenticate = () => useAppStore.setState({ showOnboarding: true });
  const { isMobile } = useResponsive();
  const list = useMemo(() => competitionList(t), [t]);
  // Phones show each competition as a card, without the description.
  const cards = useMemo(
    () =>
      list.map((r) => ({
        ...r,
        onRowClick:
          r.def.id === 'commodity'
            ? () => {
                navigate(`/competitions/${r.def.id}`);
              }
            : undefined,
      })),
    [list, navigate],
  );
  const columns = useMemo<ColumnDef<(typeof cards)[number]>[]>(
    () => [
      {
        id: 'name',
        header: t('name'),
        meta: { noHeaderOnMobile: true },
        cell: ({ row }) => <NameCell name={t(row.original.def.nameKey)} status={row.original.status} label={t(row.original.status)} />,
      },
      { id: 'start', header: t('start_date'), cell: ({ row }) => dateText(row.original.start, format) },
      { id: 'end', header: t('end_date'), cell: ({ row }) => dateText(row.original.end, format) },
    ],
    [t, format],
  );
  const cardTable = useReactTable({ data: cards, columns, getCoreRowModel: getCoreRowModel(), getRowId: (r) => r.def.id });
  const [before, after] = t('authenticate_to_see_competitions').split(/<Authenticate>.*<\/Authenticate>/);
  return (
    <PageLayout title={t('competitions')}>
      <div className="qi-page" data-testid="competitions-page">
        {state === 'KeysDontMatch' ? (
          <p className="qi-note">
            {before}
            <button type="button" className="qi-range" onClick={authenticate}>
              {t('authenticate')}
            </button>
            {after}
          </p>
        ) : state === 'Deciding' ? (
          <p className="qi-note">...</p>
        ) : isMobile ? (
          <div data-testid="competitions-cards">
            <MobileTableCards table={cardTable} />
          </div>
        ) : (
          <div className="qi-table-wrap">
            <table className="qi-table" data-testid="competitions-table">
              <thead>
                <tr>
                  <th>{t('name')}</th>
                  <th>{t('description')}</th>
                  <th>{t('start_date')}</th>
                  <th>{t('end_date')}</th>
                </tr>
              </thead>
              <tbody>
                {list.map(({ def, start, end, status }) => {
                  const opens = def.id === 'commodity';
                  return (
                    <tr
                      key={def.id}
                      className={opens ? 'qi-clickable' : undefined}
                      data-testid={`competition-${def.id}`}
                      onClick={
                        opens
                          ? () => {
                              navigate(`/competitions/${def.id}`);
                            }
                          : undefined
                      }
                    >
                      <td>
                        <NameCell name={t(def.nameKey)} status={status} label={t(status)} />
                      </td>
                      <td title={t(def.descriptionKey)} className="qi-muted">
                        {t(def.descriptionKey)
                          .replace(/<[^>]+>/g, '')
                          .slice(0, 120)}
                      </td>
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
