import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Icon } from '../../../app/ui/Icon';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { pubdataFilterKinds, pubdataTypeDetailTextKeys } from './pubdataTypes';
import { pressable } from '../../../app/ui/pressable';

interface Props {
  pubdataTypes: readonly string[];
  /** A kind's row, or the select-all row (no kind); the caller decides what a click changes. */
  onSelect: (kind?: string) => void;
}

/** The kind filter of a log list: a popover of checkboxes, one per filter kind. */
export function PubdataTypeFilter({ pubdataTypes, onSelect }: Props) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const close = (e: MouseEvent) => !root.current?.contains(e.target as Node) && setOpen(false);
    document.addEventListener('mousedown', close);
    return () => document.removeEventListener('mousedown', close);
  }, [open]);
  const allTicked = pubdataFilterKinds.every((k) => pubdataTypes.includes(k));
  const rows: { kind?: string; label: string; ticked: boolean }[] = [
    { label: t('select_all'), ticked: allTicked },
    ...pubdataFilterKinds.map((kind) => ({ kind, label: t(pubdataTypeDetailTextKeys[kind]), ticked: pubdataTypes.includes(kind) })),
  ];
  return (
    <div ref={root} className={mergeClassNames('relative', isMobile && 'w-full')}>
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
        className={mergeClassNames(
          'flex items-center justify-center gap-2 rounded-md border border-gray-8 px-3 py-1.5 text-xs text-gray-1 hover:bg-gray-9',
          isMobile && 'w-full',
        )}
      >
        {t('filter_by_pubdata_type')}
        <Icon icon="filter" className="size-3.5" />
      </button>
      {open && (
        <div
          role="listbox"
          aria-label={t('filter_by_pubdata_type')}
          className={mergeClassNames(
            'absolute right-0 z-20 mt-1 flex max-h-52 flex-col overflow-y-auto rounded-md border border-gray-8 bg-gray-10 p-1 shadow-lg',
            isMobile ? 'w-[calc(100vw-32px)]' : 'w-64',
          )}
        >
          {rows.map((row) => (
            <div
              key={row.kind ?? 'all'}
              aria-selected={row.ticked}
              className="cursor-pointer rounded px-2 py-1 text-xs text-gray-1 hover:bg-gray-9"
              {...pressable((e) => {
                // The box's own click bubbles here once; the label's second, synthetic one is dropped.
                e.preventDefault();
                onSelect(row.kind);
              }, 'option')}
            >
              <Checkbox label={row.label} checked={row.ticked} readOnly tabIndex={-1} />
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
