import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useParams } from 'react-router';
import { Tabs } from '../../../app/ui/Tabs';
import { PageLayout } from '../../../app/frame/PageLayout';
import { RichText } from '../../../app/i18n/RichText';
import { useReferralPoints } from '../../../stream/queries/referralQueries';
import { useResponsive } from '../../../app/ui/responsive';
import { useMainAccount } from '../../../stream';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import {
  competitionById,
  LEADERBOARD_PAGE_SIZE,
  leaderboardPages,
  parseEntryMetadata,
  regroupTeamLeagues,
  scoreValue,
  userRank,
  type CompetitionDefinition,
  type LeaderboardEntry,
} from '../../../trading/competitions/competitions';
import { AuthGate } from '../../../app/session/gate/AuthGate';
import { StatCard } from '../shared/StatCard';
import { PointsShareButton } from './PointsShareButton';
import { boardPoints, pointsCardRecord, pointsText, referralCount } from './pointsCard';
import { scoreText } from './scoreText';
import '../info.css';

function useLeaderboard(def: CompetitionDefinition) {
  const address = useAppStore((s) => s.l1Address);
  const enabled = useAppStore((s) => s.accountExistence === 'Exists');
  return useQuery({
    queryKey: ['leaderboard', { l1_address: address, type: def.type, competition_id: def.competitionId }],
    queryFn: async (): Promise<LeaderboardEntry[]> => {
      if (def.type !== 'competition') return [];
      const { entries } = await apiRegistry.accountApi.leaderboard({
        l1_address: address,
        type: def.type,
        competition_id: def.competitionId,
      });
      return def.id === 'team_2' ? regroupTeamLeagues(entries, address) : entries;
    },
    enabled,
  });
}

function Leaderboard({ def }: { def: CompetitionDefinition }) {
  const { t } = useTranslation();
  const format = useDateFormatter();
  const address = useAppStore((s) => s.l1Address);
  const { data: entries = [] } = useLeaderboard(def);
  const [page, setPage] = useState(0);
  useEffect(() => setPage(0), [def.id]);
  const pages = leaderboardPages(entries.length);
  const rank = userRank(entries, address);
  const updated = Number(parseEntryMetadata(entries[0]?.metadata, 'timestamp', 0)) || 0;
  const rows = entries.slice(page * LEADERBOARD_PAGE_SIZE, (page + 1) * LEADERBOARD_PAGE_SIZE);
  return (
    <section className="qi-panel" data-testid="leaderboard">
      <div className="qi-panel-head">
        <span data-testid="your-rank">{rank !== undefined ? `${t('your_rank')}: #${rank}` : ''}</span>
        {updated > 0 && (
          <span className="qi-muted">
            {t('last_updated_at')}: {format(updated, 'MONTH_DAY_YEAR_HOUR_MINUTE')}
          </span>
        )}
      </div>
      <table className="qi-table">
        <thead>
          <tr>
            <th>{t('rank')}</th>
            {def.id !== 'region' && <th>{t('trader')}</th>}
            {def.columns.map((c) => (
              <th key={c.key}>{t(c.key)}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((e) => (
            <tr key={`${e.entry}-${e.l1_address}`} data-testid={`leaderboard-row-${e.entry}`}>
              <td>{e.entry}</td>
              {def.id !== 'region' && <td className="qi-mono">{`${e.l1_address.slice(0, 6)}...${e.l1_address.slice(-4)}`}</td>}
              {def.columns.map((c) => (
                <td key={c.key} data-col={c.key}>
                  {scoreText(c, scoreValue(def, c, e))}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
      {pages > 1 && (
        <div className="qi-pager">
          <button type="button" className="qi-range" disabled={page === 0} onClick={() => setPage(page - 1)} aria-label={t('previous')}>
            ‹
          </button>
          <span>
            {page + 1} / {pages}
          </span>
          <button type="button" className="qi-range" disabled={page >= pages - 1} onClick={() => setPage(page + 1)} aria-label={t('next')}>
            ›
          </button>
        </div>
      )}
    </section>
  );
}

function PointsBoard({ def }: { def: CompetitionDefinition }) {
  const { t } = useTranslation();
  const points = useReferralPoints().data;
  const weekly = def.id === 'weekly';
  const { isMobile } = useResponsive();
  const mainIndex = useMainAccount()?.index;
  const onMain = useAppStore((s) => mainIndex !== undefined && s.accountIndex === mainIndex);
  const { total, referral } = boardPoints(points, weekly);
  const card = pointsCardRecord(points, weekly, t);
  return (
    <div className="qi-stack">
      {isMobile && onMain && (
        <button
          type="button"
          className="qi-range"
          data-testid="airdrop-button"
          onClick={() => useAppStore.setState({ showAirdropModal: true })}
        >
          {t('airdrop')}
        </button>
      )}
      <div className="qi-cards">
        <StatCard
          testId="points-total"
          title={t('your_points')}
          value={
            <span className="qi-toolbar">
              {pointsText(total)}
              {card && <PointsShareButton record={card} />}
            </span>
          }
        />
        <StatCard title={t('your_rank')} value="-" />
        <StatCard title={t('total_referrals')} value={referralCount(points)} />
        <StatCard
          title={t('referral_points')}
          value={
            <button
              type="button"
              className="qi-range"
              data-testid="referral-points-button"
              onClick={() => useAppStore.setState({ showReferralPoints: true })}
            >
              {pointsText(referral)}
            </button>
          }
        />
      </div>
    </div>
  );
}

/** One competition's leaderboard, or a points board; unknown ids show the commodity competition. */
function CompetitionPage() {
  const { t } = useTranslation();
  const { id } = useParams();
  const navigate = useNavigate();
  const def = useMemo(() => competitionById(id), [id]);
  const isPoints = def.type !== 'competition';
  // The points boards switch between themselves at their own addresses.
  const boardTabs = isPoints ? (
    <Tabs
      aria-label={t('points')}
      items={[
        { key: 'all', label: t('all') },
        { key: 'weekly', label: t('last_week') },
      ]}
      value={def.id}
      onChange={(k) => {
        navigate(`/competitions/${k}`, { replace: true });
      }}
    />
  ) : undefined;
  return (
    <PageLayout
      title={t(def.nameKey)}
      desktopActions={boardTabs}
      subtitle={isPoints ? undefined : <RichText i18nKey={def.descriptionKey} />}
      breadcrumbs={
        isPoints ? undefined : (
          <nav className="qi-toolbar qi-note" aria-label={t('competitions')}>
            <Link to="/competitions">{t('competitions')}</Link> / <span>{t(def.nameKey)}</span>
          </nav>
        )
      }
    >
      <div className="qi-page" data-testid={`competition-page-${def.id}`}>
        <AuthGate authenticateTextKey="authenticate_to_see_leaderboard">
          {isPoints ? <PointsBoard def={def} /> : <Leaderboard def={def} />}
        </AuthGate>
      </div>
    </PageLayout>
  );
}

export default CompetitionPage;
