import { chooseBanner, type BannerFacts } from './bannerRules';

const none: BannerFacts = {
  walletKnown: false,
  impersonating: false,
  ignoringMaintenance: false,
  countdownSeconds: null,
  customServer: null,
  onTradePath: false,
  isMobile: false,
  editMode: false,
  offline: false,
  geoRestricted: false,
  marketActive: false,
  reduceOnly: false,
  openInterestLimitReached: false,
  announcement: null,
  depositBanner: false,
};
// Every rule applying at once; removing the winners one by one walks down the ranking.
const all: BannerFacts = {
  walletKnown: true,
  impersonating: true,
  ignoringMaintenance: true,
  countdownSeconds: 545,
  customServer: 'edge-2',
  onTradePath: true,
  isMobile: false,
  editMode: true,
  offline: true,
  geoRestricted: true,
  marketActive: true,
  reduceOnly: true,
  openInterestLimitReached: true,
  announcement: 'hello',
  depositBanner: true,
};

describe('top banner ranking', () => {
  test.each<[string, Partial<BannerFacts>, string | null]>([
    ['impersonation outranks everything', {}, 'impersonation'],
    ['impersonation needs a known wallet', { walletKnown: false }, 'maintenanceBypass'],
    ['bypass outranks the countdown', { impersonating: false }, 'maintenanceBypass'],
    ['countdown', { impersonating: false, ignoringMaintenance: false }, 'countdown'],
    ['custom server', { impersonating: false, ignoringMaintenance: false, countdownSeconds: null }, 'customServer'],
    [
      'edit mode on the trade page',
      { impersonating: false, ignoringMaintenance: false, countdownSeconds: null, customServer: null },
      'editMode',
    ],
    [
      'edit mode never on mobile',
      { impersonating: false, ignoringMaintenance: false, countdownSeconds: null, customServer: null, isMobile: true },
      'offline',
    ],
    [
      'offline',
      { impersonating: false, ignoringMaintenance: false, countdownSeconds: null, customServer: null, editMode: false },
      'offline',
    ],
    [
      'region',
      { impersonating: false, ignoringMaintenance: false, countdownSeconds: null, customServer: null, editMode: false, offline: false },
      'geo',
    ],
    [
      'reduce-only before the OI limit',
      {
        impersonating: false,
        ignoringMaintenance: false,
        countdownSeconds: null,
        customServer: null,
        editMode: false,
        offline: false,
        geoRestricted: false,
      },
      'reduceOnly',
    ],
    [
      'OI limit',
      {
        impersonating: false,
        ignoringMaintenance: false,
        countdownSeconds: null,
        customServer: null,
        editMode: false,
        offline: false,
        geoRestricted: false,
        reduceOnly: false,
      },
      'oiLimit',
    ],
    [
      'market notices only for an active market',
      {
        impersonating: false,
        ignoringMaintenance: false,
        countdownSeconds: null,
        customServer: null,
        editMode: false,
        offline: false,
        geoRestricted: false,
        marketActive: false,
      },
      'announcement',
    ],
  ])('%s', (_name, change, expected) => {
    expect(chooseBanner({ ...all, ...change })?.kind ?? null).toBe(expected);
  });

  test('announcement before the deposit banner, nothing when nothing applies', () => {
    expect(chooseBanner({ ...none, announcement: 'a', depositBanner: true })).toEqual({ kind: 'announcement', text: 'a' });
    expect(chooseBanner({ ...none, depositBanner: true })).toEqual({ kind: 'deposit' });
    expect(chooseBanner(none)).toBeNull();
  });

  test('impersonation without a wallet falls through to the next banner that applies', () => {
    expect(chooseBanner({ ...none, impersonating: true, offline: true })).toEqual({ kind: 'offline' });
  });
});
