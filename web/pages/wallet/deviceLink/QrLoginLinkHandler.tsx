// Any page opened from a device link shows the receiver (its token crypto loads only then).
import { lazy, Suspense, useEffect, useState } from 'react';
import { useLocation } from 'react-router';
import { readDeviceLinkToken } from './deviceLinkUrl';

const DeviceLinkReceiverModal = lazy(() => import('./DeviceLinkReceiverModal').then((m) => ({ default: m.DeviceLinkReceiverModal })));

export function QrLoginLinkHandler() {
  const location = useLocation();
  // Taken from the address the page opened with as well: a route redirect that rewrites the
  // address (e.g. an unknown market symbol) must not lose a token carried in the fragment.
  const [token, setToken] = useState<string | null>(() => (typeof window === 'undefined' ? null : readDeviceLinkToken(window.location)));
  const [closedToken, setClosedToken] = useState<string | null>(null);
  const current = readDeviceLinkToken(location);
  useEffect(() => {
    if (current) setToken(current);
  }, [current]);
  if (!token || token === closedToken) return null;
  return (
    <Suspense fallback={null}>
      <DeviceLinkReceiverModal key={token} link={token} onClose={() => setClosedToken(token)} />
    </Suspense>
  );
}
