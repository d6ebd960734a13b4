import {
  competitionById,
  competitionDefinitions,
  competitionList,
  competitionStatus,
  leaderboardPages,
  parseEntryMetadata,
  regroupTeamLeagues,
  scoreValue,
} from './competitions';

const NOW = Date.parse('2026-12-18T00:00:00Z');
const texts = (map: Record<string, string>) => (key: string) => map[key] ?? '';
const commodity = competitionById('commodity');

describe('status and list', () => {
  test.each([
    ['2027-01-01T00:00:00Z', '2020-01-01T00:00:00Z', 'soon'],
    ['', '', 'active'],
    [' 2025-08-22T00:00:00Z', '2027-01-01T00:00:00Z ', 'active'],
    ['2025-08-22T00:00:00Z', ' 2025-09-01T00:00:00Z', 'finished'],
  ])('start %j end %j is %s', (start, end, status) => {
    expect(competitionStatus(commodity, texts({ competitions_commodity_start: start, competitions_commodity_end: end }), NOW)).toBe(status);
  });

  test('12 visible rows, latest end first, a competition without an end last', () => {
    const t = texts({ competitions_team_end: '2025-03-01T00:00:00Z', competitions_commodity_end: '2026-04-02T23:59:59Z' });
    const list = competitionList(t, NOW);
    expect(list).toHaveLength(12);
    expect(competitionDefinitions).toHaveLength(14);
    expect(list[0].def.id).toBe('commodity');
    expect(list[1].def.id).toBe('team');
    expect(list.at(-1)!.end).toBe(-Infinity);
  });

  test('unknown ids fall back to commodity; region has no trader but a region column', () => {
    expect(competitionById('xyz').id).toBe('commodity');
    expect(competitionById(undefined).id).toBe('commodity');
    expect(competitionById('region').columns.map((c) => c.key)).toEqual([
      'region',
      'pnl',
      'total_long_position_title',
      'total_short_position_title',
    ]);
  });
});

describe('entries', () => {
  test('single-quoted metadata parses; an apostrophe inside a value logs and gives the default', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(parseEntryMetadata("{'pnl': 12.5, 'team': 'Alpha'}", 'team', '-')).toBe('Alpha');
    expect(parseEntryMetadata("{'team': 'Bob's'}", 'team', '-')).toBe('-');
    expect(log).toHaveBeenCalledOnce();
    expect(parseEntryMetadata('', 'team', '-')).toBe('-');
    expect(parseEntryMetadata('{"x": 1}', 'team', '-')).toBe('-');
  });

  test('without metadata only commodity parses its defaults; others show 0', () => {
    const team = competitionById('team');
    expect(scoreValue(team, team.columns[0], { l1_address: 'a', entry: 1 })).toBe(0);
    expect(scoreValue(commodity, commodity.columns[0], { l1_address: 'a', entry: 1 })).toBe(0);
    expect(scoreValue(commodity, commodity.columns[1], { l1_address: 'a', entry: 1, metadata: '{"volume": 7}' })).toBe(7);
  });

  test('team leagues: 9 of each league in order, then the own entry even when already listed', () => {
    const entry = (i: number, level: string) => ({ l1_address: `0x${i}`, entry: i, metadata: `{'level': '${level}'}` });
    const entries = [...Array.from({ length: 11 }, (_, i) => entry(i + 1, 'League 2')), entry(20, 'League 1'), entry(21, 'League 4')];
    const board = regroupTeamLeagues(entries, '0x3');
    expect(board.map((e) => e.entry)).toEqual([20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3]);
  });

  test.each([
    [10, 1],
    [11, 2],
    [0, 0],
  ])('%i entries make %i pages', (n, pages) => expect(leaderboardPages(n)).toBe(pages));
});
