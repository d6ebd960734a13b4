/** What the top banner needs to know, gathered by `TopBanner`. */
export interface BannerFacts {
  walletKnown: boolean;
  impersonating: boolean;
  ignoringMaintenance: boolean;
  countdownSeconds: number | null;
  customServer: string | null;
  onTradePath: boolean;
  isMobile: boolean;
  editMode: boolean;
  offline: boolean;
  geoRestricted: boolean;
  marketActive: boolean;
  reduceOnly: boolean;
  openInterestLimitReached: boolean;
  announcement: string | null;
  depositBanner: boolean;
}

export type BannerChoice =
  | { kind: 'impersonation' }
  | { kind: 'maintenanceBypass' }
  | { kind: 'countdown'; seconds: number }
  | { kind: 'customServer'; name: string }
  | { kind: 'editMode' }
  | { kind: 'offline' }
  | { kind: 'geo'; walletKnown: boolean }
  | { kind: 'reduceOnly' }
  | { kind: 'oiLimit' }
  | { kind: 'announcement'; text: string }
  | { kind: 'deposit' }
  | null;

/** The one banner that shows: the first rule that applies, in order of importance. */
export function chooseBanner(f: BannerFacts): BannerChoice {
  if (f.walletKnown && f.impersonating) return { kind: 'impersonation' };
  if (f.ignoringMaintenance) return { kind: 'maintenanceBypass' };
  if (f.countdownSeconds !== null) return { kind: 'countdown', seconds: f.countdownSeconds };
  if (f.customServer) return { kind: 'customServer', name: f.customServer };
  if (f.onTradePath && !f.isMobile && f.editMode) return { kind: 'editMode' };
  if (f.offline) return { kind: 'offline' };
  if (f.geoRestricted) return { kind: 'geo', walletKnown: f.walletKnown };
  if (f.onTradePath && f.marketActive && (f.reduceOnly || f.openInterestLimitReached))
    return { kind: f.reduceOnly ? 'reduceOnly' : 'oiLimit' };
  if (f.announcement) return { kind: 'announcement', text: f.announcement };
  if (f.depositBanner) return { kind: 'deposit' };
  return null;
}
