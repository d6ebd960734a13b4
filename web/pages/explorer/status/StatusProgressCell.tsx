import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui/Icon';
import { Tooltip } from '../../../app/ui/Tooltip';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { progressCell, statusTextKey, type MarkerState, type Tone } from './batchStatus';

const CONNECTOR: Record<Tone, string> = { green: 'bg-green-5', orange: 'bg-orange-5', grey: 'bg-gray-8' };

function Marker({ state }: { state: MarkerState }) {
  if (state === 'done')
    return (
      <span data-marker="done" className="flex size-4 items-center justify-center rounded-full bg-green-5 text-gray-12">
        <Icon icon="check" className="size-3" />
      </span>
    );
  if (state === 'pending')
    return (
      <span
        data-marker="pending"
        className="size-4 animate-[spin_5s_linear_infinite] rounded-full border-2 border-dashed border-orange-5"
      />
    );
  if (state === 'still') return <span data-marker="still" className="size-4 rounded-full border-2 border-dashed border-gray-7" />;
  return <span data-marker="open" className="size-4 rounded-full border-2 border-gray-7" />;
}

/** The three steps of a batch in a table cell, with the status as its tooltip. */
export function StatusProgressCell({ status }: { status?: string | null }) {
  const { t } = useTranslation();
  const { markers, connectors } = progressCell(status);
  return (
    <Tooltip title={t(statusTextKey(status))}>
      <span className="inline-flex items-center" role="img" data-testid="status-progress" aria-label={t(statusTextKey(status))}>
        <Marker state={markers[0]} />
        <span data-connector={connectors[0]} className={mergeClassNames('h-0.5 w-3', CONNECTOR[connectors[0]])} />
        <Marker state={markers[1]} />
        <span data-connector={connectors[1]} className={mergeClassNames('h-0.5 w-3', CONNECTOR[connectors[1]])} />
        <Marker state={markers[2]} />
      </span>
    </Tooltip>
  );
}
