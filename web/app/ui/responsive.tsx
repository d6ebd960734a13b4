import { createContext, useContext, useEffect, useState, type ReactNode } from 'react';

const MOBILE_QUERY = 'screen and (max-width: 845px)';
const TABLET_QUERY = 'screen and (max-width: 1180px)';

const matches = (query: string): boolean =>
  typeof window !== 'undefined' && typeof window.matchMedia === 'function' && window.matchMedia(query).matches;

export const isMobileViewport = (): boolean => matches(MOBILE_QUERY);
const isTabletViewport = (): boolean => matches(TABLET_QUERY);

export interface ResponsiveState {
  isMobile: boolean;
  isTablet: boolean;
}

const read = (): ResponsiveState => ({ isMobile: isMobileViewport(), isTablet: isTabletViewport() });

const ResponsiveContext = createContext<ResponsiveState>(read());

/** Re-reads the two breakpoints on every window resize. */
export function ResponsiveProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState(read);
  useEffect(() => {
    const onResize = () =>
      setState((prev) => {
        const next = read();
        return next.isMobile === prev.isMobile && next.isTablet === prev.isTablet ? prev : next;
      });
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);
  return <ResponsiveContext.Provider value={state}>{children}</ResponsiveContext.Provider>;
}

export const useResponsive = (): ResponsiveState => useContext(ResponsiveContext);

/** For tests and stories: a fixed responsive state. */
export const ResponsiveOverride = ResponsiveContext.Provider;
