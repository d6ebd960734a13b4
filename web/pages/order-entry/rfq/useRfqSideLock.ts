// The side of an open quote request is fixed: the buy/sell toggle is locked while the request
// is open, and once the exchange has closed it a click drops the request before switching.
import { useRfqContext } from './RfqProvider';

export interface SideLock {
  disabled: boolean;
  onBeforeChange?: () => void;
}

/** `active`: the quote-request panel is the form the toggle belongs to. */
export function useRfqSideLock(active: boolean): SideLock {
  const { activeIntent, rfqResponseData, setActiveIntent, setClosingRfqId } = useRfqContext();
  if (!active || !activeIntent) return { disabled: false };
  const closed = activeIntent.status === 'closed' || rfqResponseData?.status === 'closed';
  if (!closed) return { disabled: true };
  return {
    disabled: false,
    onBeforeChange: () => {
      if (activeIntent.rfqId) setClosingRfqId(activeIntent.rfqId);
      setActiveIntent(null);
    },
  };
}
