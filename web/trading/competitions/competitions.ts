// Built-in competitions, their status from their date texts, and leaderboard shaping.

type ScoreFormat = 'points' | 'decimal2' | 'text' | 'capitalised' | 'currency' | 'percent' | 'twoSidedUsd' | 'prize';
export interface ScoreColumn {
  key: string;
  metaKey: string;
  fallback: number | string;
  format: ScoreFormat;
}

const COLUMN: Record<string, Omit<ScoreColumn, 'key'>> = {
  points: { metaKey: 'points', fallback: 0, format: 'points' },
  sharpe_ratio: { metaKey: 'sharpe', fallback: 0, format: 'decimal2' },
  members: { metaKey: 'team', fallback: '-', format: 'text' },
  team: { metaKey: 'team', fallback: '-', format: 'text' },
  team_pnl: { metaKey: 'team_pnl', fallback: 0, format: 'currency' },
  pnl: { metaKey: 'pnl', fallback: 0, format: 'currency' },
  weight_class: { metaKey: 'weight class', fallback: '-', format: 'capitalised' },
  level: { metaKey: 'level', fallback: '-', format: 'capitalised' },
  roi: { metaKey: 'roi', fallback: 0, format: 'percent' },
  roi_ref: { metaKey: 'roi_ref', fallback: 0, format: 'percent' },
  best_market: { metaKey: 'favorite_market', fallback: '-', format: 'text' },
  market: { metaKey: 'market', fallback: '-', format: 'text' },
  region: { metaKey: 'region', fallback: '-', format: 'text' },
  total_long_position_title: { metaKey: 'longs', fallback: 0, format: 'twoSidedUsd' },
  total_short_position_title: { metaKey: 'shorts', fallback: 0, format: 'twoSidedUsd' },
  volume: { metaKey: 'volume', fallback: 0, format: 'currency' },
  score: { metaKey: 'score', fallback: 0, format: 'decimal2' },
  prize: { metaKey: 'prize', fallback: 0, format: 'prize' },
};
const columns = (...keys: string[]): ScoreColumn[] => keys.map((key) => ({ key, ...COLUMN[key] }));

export interface CompetitionDefinition {
  id: string;
  nameKey: string;
  descriptionKey: string;
  type: 'all' | 'weekly' | 'competition';
  competitionId?: string;
  columns: ScoreColumn[];
  startKey: string;
  endKey: string;
  hidden?: boolean;
}

const def = (
  id: string,
  nameKey: string,
  type: CompetitionDefinition['type'],
  competitionId: string | undefined,
  cols: ScoreColumn[],
  datesKey: string,
  hidden = false,
): CompetitionDefinition => ({
  id,
  nameKey,
  descriptionKey: nameKey.replace('_name', '_description'),
  type,
  competitionId,
  columns: cols,
  startKey: `${datesKey}_start`,
  endKey: `${datesKey}_end`,
  ...(hidden ? { hidden } : {}),
});

export const competitionDefinitions: readonly CompetitionDefinition[] = [
  def('all', 'competitions_points_name', 'all', undefined, columns('points'), 'competitions_points', true),
  def('weekly', 'competitions_points_name', 'weekly', undefined, columns('points'), 'competitions_points', true),
  def('team', 'competitions_team_name', 'competition', '4_team_competition', columns('members', 'team_pnl', 'pnl'), 'competitions_team'),
  def(
    'sharpe',
    'competitions_sharpe_ratio_name',
    'competition',
    '6_sharpe_competition_2',
    columns('sharpe_ratio'),
    'competitions_sharpe_ratio',
  ),
  def(
    'weight',
    'competitions_weight_name',
    'competition',
    '5_weight_class_competition',
    columns('weight_class', 'pnl'),
    'competitions_weight',
  ),
  def(
    'team_2',
    'competitions_team_2_name',
    'competition',
    '7_team_competition_2',
    columns('level', 'team', 'team_pnl', 'pnl'),
    'competitions_team_2',
  ),
  def(
    'roi',
    'competitions_roi_name',
    'competition',
    '8_roi_competition',
    columns('roi', 'pnl', 'best_market', 'points'),
    'competitions_roi',
  ),
  def(
    'roi_2',
    'competitions_roi_2_name',
    'competition',
    '9_roi_competition_2',
    columns('roi', 'roi_ref', 'pnl', 'best_market', 'points'),
    'competitions_roi_2',
  ),
  def(
    'roi_3_1',
    'competitions_roi_3_1_name',
    'competition',
    '10_roi_competition_3_1',
    columns('roi', 'pnl', 'points'),
    'competitions_roi_3_1',
  ),
  def('roi_3_2', 'competitions_roi_3_2_name', 'competition', '10_pnl_competition_3_2', columns('pnl', 'points'), 'competitions_roi_3_2'),
  def('market', 'competitions_market_name', 'competition', '11_market_pnl', columns('pnl', 'market', 'points'), 'competitions_market'),
  def(
    'region',
    'competitions_region_name',
    'competition',
    '12_region',
    columns('region', 'pnl', 'total_long_position_title', 'total_short_position_title'),
    'competitions_region',
  ),
  def('mobile_app', 'mobile_app_competition_name', 'competition', '13_mobile_perp', [], 'mobile_competition_perps_pnl'),
  def(
    'commodity',
    'competitions_commodity_name',
    'competition',
    '14_commodities',
    columns('pnl', 'volume', 'score', 'prize'),
    'competitions_commodity',
  ),
];

/** The definition of a route id: "competition" without one, the last definition for an unknown one. */
export function competitionById(id: string | undefined): CompetitionDefinition {
  const wanted = id ?? 'competition';
  return competitionDefinitions.find((d) => d.id === wanted) ?? competitionDefinitions[competitionDefinitions.length - 1];
}

/**
 * A value from an entry's metadata text, written with single or double quotes. Text that is
 * no JSON after the quote swap (an apostrophe inside a value) logs and gives the default.
 */
export function parseEntryMetadata<T>(text: unknown, key: string, fallback: T): T | unknown {
  if (typeof text !== 'string' || text === '') return fallback;
  try {
    const parsed = JSON.parse(text.replaceAll("'", '"')) as Record<string, unknown>;
    if (parsed && typeof parsed === 'object' && key in parsed) return parsed[key];
  } catch (error) {
    console.error(error);
  }
  return fallback;
}

export type CompetitionStatus = 'soon' | 'active' | 'finished';

/** From the trimmed start and end texts: a future start is "soon"; no end or a future end "active". */
export function competitionStatus(def: CompetitionDefinition, t: (key: string) => string, nowMs = Date.now()): CompetitionStatus {
  const start = t(def.startKey).trim();
  const end = t(def.endKey).trim();
  if (start && new Date(start).getTime() > nowMs) return 'soon';
  if (!end || new Date(end).getTime() > nowMs) return 'active';
  return 'finished';
}

/** The list: visible definitions sorted by end, latest first; no end counts as minus infinity. */
export function competitionList(t: (key: string) => string, nowMs = Date.now()) {
  return competitionDefinitions
    .filter((d) => !d.hidden)
    .map((d) => {
      const start = t(d.startKey).trim();
      const end = t(d.endKey).trim();
      return {
        def: d,
        start: start ? new Date(start).getTime() : Infinity,
        end: end ? new Date(end).getTime() : -Infinity,
        status: competitionStatus(d, t, nowMs),
      };
    })
    .sort((a, b) => b.end - a.end);
}

export interface LeaderboardEntry {
  l1_address: string;
  points?: number;
  entry: number;
  entryId?: number;
  metadata?: string;
}

const sameAddress = (a: string | undefined, b: string | undefined) => !!a && !!b && a.toLowerCase() === b.toLowerCase();

/** The team league board: 9 of each league in order, then the user's own entry even if already listed. */
export function regroupTeamLeagues(entries: readonly LeaderboardEntry[], wallet: string | undefined): LeaderboardEntry[] {
  const leagues = ['League 1', 'League 2', 'League 3'];
  const out = leagues.flatMap((league) => entries.filter((e) => parseEntryMetadata(e.metadata, 'level', undefined) === league).slice(0, 9));
  const own = entries.find((e) => sameAddress(e.l1_address, wallet));
  return own ? [...out, own] : out;
}

export const LEADERBOARD_PAGE_SIZE = 10;
export const leaderboardPages = (count: number): number => Math.ceil(count / LEADERBOARD_PAGE_SIZE);
export const userRank = (entries: readonly LeaderboardEntry[], wallet: string | undefined): number | undefined =>
  entries.find((e) => sameAddress(e.l1_address, wallet))?.entry;

/** A score column's raw value of an entry; `commodity` always parses, others show 0 without metadata. */
export function scoreValue(def: CompetitionDefinition, column: ScoreColumn, entry: LeaderboardEntry): unknown {
  if (def.type !== 'competition') return entry.points ?? 0;
  if (!entry.metadata && def.id !== 'commodity') return 0;
  return parseEntryMetadata(entry.metadata, column.metaKey, column.fallback);
}
