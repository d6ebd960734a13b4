// Any page opened from a device link shows the receiver.
import { useState } from 'react';
import { useLocation } from 'react-router';
import { DeviceLinkReceiverModal } from './DeviceLinkReceiverModal';
import { readDeviceLinkToken } from './deviceLinkUrl';

export function QrLoginLinkHandler() {
  const location = useLocation();
  const token = readDeviceLinkToken(location);
  const [closedToken, setClosedToken] = useState<string | null>(null);
  if (!token || token === closedToken) return null;
  return <DeviceLinkReceiverModal key={token} link={token} onClose={() => setClosedToken(token)} />;
}
