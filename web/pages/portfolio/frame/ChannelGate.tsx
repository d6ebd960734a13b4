// A table fed by an account channel that the stream gave up on shows a reload prompt instead of
// loading forever; the table itself never retries.
import type { ReactNode } from 'react';
import { Trans } from 'react-i18next';
import { TableEmptyState } from '../../../app/ui/TableEmptyState';
import { useStreamStore } from '../../../stream';
import { isRetryExhaustedTimeout } from '../../../stream/connection/channels';

export function ChannelGate({ channel, type, children }: { channel: string; type: string; children: ReactNode }) {
  const failed = useStreamStore((s) => isRetryExhaustedTimeout(s.channels[channel]));
  if (!failed) return children;
  return (
    <TableEmptyState type={type} dataTestId="channel-failed">
      <Trans
        i18nKey="channel_subscribe_something_went_wrong"
        components={{ RefreshPage: <button type="button" className="qp-link-button" onClick={() => window.location.reload()} /> }}
      />
    </TableEmptyState>
  );
}
