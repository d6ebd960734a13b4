import type { KeyboardEvent } from 'react';

// A tab list or a radio group is one stop of the Tab key: the chosen item holds the stop
// (`tabIndex={tabStop(selected)}`) and the arrows, Home and End move along the items. Tabs wait
// for Enter or Space to be chosen; a radio is chosen as the focus reaches it.

function move(event: KeyboardEvent<HTMLElement>, role: 'tab' | 'radio'): HTMLElement | null {
  const keys =
    role === 'tab' ? ['ArrowLeft', 'ArrowRight', 'Home', 'End'] : ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End'];
  if (!keys.includes(event.key)) return null;
  const items = [...event.currentTarget.querySelectorAll<HTMLElement>(`[role="${role}"]:not([disabled])`)];
  const at = items.indexOf(document.activeElement as HTMLElement);
  if (at < 0) return null;
  event.preventDefault();
  const step = event.key === 'ArrowRight' || event.key === 'ArrowDown' ? 1 : -1;
  const next = items[event.key === 'Home' ? 0 : event.key === 'End' ? items.length - 1 : (at + step + items.length) % items.length];
  next.focus();
  return next;
}

/** The key handler of a tab list. */
export function moveAlongTabs(event: KeyboardEvent<HTMLElement>): void {
  move(event, 'tab');
}

/** The key handler of a radio group: the radio the arrows reach is chosen. */
export function moveAlongRadios(event: KeyboardEvent<HTMLElement>): void {
  move(event, 'radio')?.click();
}

/** The chosen item is the group's stop; the others are reached with the arrows. */
export const tabStop = (selected: boolean): 0 | -1 => (selected ? 0 : -1);
