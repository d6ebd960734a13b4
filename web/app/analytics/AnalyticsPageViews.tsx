import { useEffect } from 'react';
import { useLocation } from 'react-router';
import { analytics } from './instance';

/** One page view per change of the full address (path, query and fragment). */
export function AnalyticsPageViews() {
  const { pathname, search, hash } = useLocation();
  useEffect(() => {
    analytics.pageView();
  }, [pathname, search, hash]);
  return null;
}
