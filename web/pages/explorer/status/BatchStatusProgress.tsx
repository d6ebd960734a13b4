import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui/Icon';
import { Tooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { openExternalLink } from '../../../app/desktop/openExternalLink';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { completedSteps, layer1TxUrl, pendingStep, type StatusHashes } from './batchStatus';

type StepState = 'done' | 'pending' | 'idle' | 'placeholder';

function stepState(index: number, step: number, pendingIndex: number): StepState {
  if (index === 0) return 'placeholder';
  if (index <= step) return 'done';
  return index === pendingIndex ? 'pending' : 'idle';
}

const BOX: Record<StepState, string> = {
  done: 'border-green-5 bg-green-16 text-green-5 underline',
  pending: 'border-orange-5 bg-orange-16 text-orange-5 underline',
  idle: 'border-gray-8 bg-gray-11 text-gray-4',
  placeholder: 'min-w-28 justify-center border-transparent bg-gray-10 text-gray-3 outline-1 outline-dashed outline-gray-7',
};

function StatusStep({
  index,
  step,
  pendingIndex,
  text,
  hash,
}: {
  index: number;
  step: number;
  pendingIndex: number;
  text: string;
  hash?: string;
}) {
  const { isMobile } = useResponsive();
  const state = stepState(index, step, pendingIndex);
  const url = layer1TxUrl(hash);
  const mark =
    state === 'done' ? (
      <span className="flex size-4 items-center justify-center rounded-full border border-green-5">
        <Icon icon="check" className="size-3" />
      </span>
    ) : state === 'placeholder' && !isMobile ? (
      <Icon icon="empty" className="size-4" />
    ) : (
      <span className={mergeClassNames('size-4 rounded-full border', state === 'pending' ? 'border-orange-5' : 'border-gray-7')} />
    );
  return (
    <div
      data-step-state={state}
      role={url ? 'link' : undefined}
      tabIndex={url ? 0 : undefined}
      onClick={url ? () => openExternalLink(url) : undefined}
      onKeyDown={url ? (e) => e.key === 'Enter' && openExternalLink(url) : undefined}
      className={mergeClassNames(
        'flex h-8 items-center gap-2 rounded-sm border px-3 font-mono text-sm lowercase',
        BOX[state],
        url && 'cursor-pointer',
        isMobile && 'w-full justify-center',
      )}
    >
      {(state !== 'placeholder' || isMobile) && <span>{text.toLocaleLowerCase()}</span>}
      {mark}
    </div>
  );
}

function StatusConnector({ completed, pending, nothingToExecute }: { completed: boolean; pending: boolean; nothingToExecute: boolean }) {
  const { isMobile } = useResponsive();
  const look = nothingToExecute
    ? 'border-dashed border-gray-8'
    : completed
      ? 'border-solid border-green-5 border-2'
      : pending
        ? 'border-solid border-orange-5 border-2'
        : 'border-dashed border-gray-7';
  const kind = nothingToExecute ? 'nothing' : completed ? 'completed' : pending ? 'pending' : 'idle';
  return (
    <div data-connector={kind} className={isMobile ? 'flex h-5 justify-center' : 'flex flex-1 items-center'}>
      <span className={mergeClassNames(isMobile ? 'h-full border-l' : 'w-full border-t', look)} />
    </div>
  );
}

/** The three steps of a batch on its way to layer 1. */
export function BatchStatusProgress({
  status,
  timestamp,
  statusHashes,
}: {
  status: string | null;
  timestamp?: number | string;
  statusHashes: StatusHashes;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const formatDate = useDateFormatter();
  const count = completedSteps(status);
  const step = count ?? 0;
  const pendingIndex = pendingStep(count);
  const nothing = status === 'nothing_to_execute';
  return (
    <div className="flex flex-1 flex-col gap-3 rounded-lg bg-gray-10 p-3" data-testid="batch-status-progress">
      <div className="flex items-center justify-between text-sm">
        {!isMobile && <span className="text-gray-0">{t('batch_status_details')}</span>}
        <span className="text-gray-4">
          {t('timestamp')}: {timestamp === undefined ? '' : formatDate(timestamp, 'MONTH_DAY_YEAR_HOUR_MINUTE')}
        </span>
      </div>
      <div className={mergeClassNames('flex items-center rounded-md border border-gray-9 bg-gray-11 p-3', isMobile && 'flex-col')}>
        <StatusStep index={1} step={step} pendingIndex={pendingIndex} text={t('committed')} hash={statusHashes.committed} />
        <StatusConnector completed={step >= 2} pending={pendingIndex === 2} nothingToExecute={false} />
        <StatusStep index={2} step={step} pendingIndex={pendingIndex} text={t('verified')} hash={statusHashes.verified} />
        <StatusConnector completed={step === 3} pending={pendingIndex === 3} nothingToExecute={nothing} />
        {nothing ? (
          isMobile ? (
            <StatusStep index={0} step={step} pendingIndex={pendingIndex} text={t('nothing_to_execute')} />
          ) : (
            <Tooltip title={t('nothing_to_execute')}>
              <span>
                <StatusStep index={0} step={step} pendingIndex={pendingIndex} text="" />
              </span>
            </Tooltip>
          )
        ) : (
          <StatusStep index={3} step={step} pendingIndex={pendingIndex} text={t('executed')} hash={statusHashes.executed} />
        )}
      </div>
    </div>
  );
}
