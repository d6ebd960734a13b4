// Any page opened from a device link shows the receiver.
import { useEffect, useState } from 'react';
import { useLocation } from 'react-router';
import { DeviceLinkReceiverModal } from './DeviceLinkReceiverModal';
import { readDeviceLinkToken } from './deviceLinkUrl';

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
  return <DeviceLinkReceiverModal key={token} link={token} onClose={() => setClosedToken(token)} />;
}
