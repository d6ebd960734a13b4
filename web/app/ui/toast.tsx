import type { ReactElement, ReactNode } from 'react';
import { toast as sonner } from 'sonner';
import { ToastCard, type ToastLevel } from './ToastCard';
import { MAX_VISIBLE_TOASTS } from './Toaster';

export type ToastId = string | number;

const TOAST_DEFAULT_DURATION_MS = 4000;
const SERVER_ERROR_TOAST_DURATION_MS = 5000;

/** Ids shared across the client; a toast under one of them stays until dismissed. */
export const TOAST_IDS = {
  version: 'version',
  announcements: 'announcements',
  clockDrift: 'clock-drift-warning',
  serverError: 'server-error-warning',
  referralLoginRequired: 'referral_code_login_required',
  collateralArrived: 'collateral_arrived',
  claimAvailable: 'claim-available',
} as const;

const FIXED_IDS: ReadonlySet<ToastId> = new Set(Object.values(TOAST_IDS));

interface ToastOptions {
  id?: ToastId;
  /** Milliseconds; Infinity keeps the toast until dismissed. */
  duration?: number;
  onDismiss?: () => void;
}

export interface LevelToastOptions extends ToastOptions {
  subtitle?: ReactNode;
}

const durationFor = (options: ToastOptions): number => {
  if (options.duration !== undefined) return options.duration;
  if (options.id !== undefined && FIXED_IDS.has(options.id)) return Infinity;
  if (typeof options.id === 'string' && options.id.startsWith('server-error-')) return SERVER_ERROR_TOAST_DURATION_MS;
  return TOAST_DEFAULT_DURATION_MS;
};

/**
 * A new toast pushes the oldest timed ones out for good rather than keeping them mounted out of
 * view: every mounted toast is measured again on each new one, so a burst of order toasts would
 * slow each next one down. Toasts that stay until dismissed, or whose caller listens for the
 * dismissal, keep their place behind and come back into view as before.
 */
function makeRoomFor(id: ToastId | undefined): void {
  const active = sonner.getToasts();
  if (id !== undefined && active.some((t) => t.id === id)) return; // replaced in place
  // Newest first, the new toast in front: everything from the fourth on is out of view.
  const behind = active.slice(0, Math.max(0, active.length - (MAX_VISIBLE_TOASTS - 1)));
  for (const t of behind) {
    if ('dismiss' in t || t.duration === Infinity || t.onDismiss) continue;
    sonner.dismiss(t.id);
  }
}

/**
 * Shows a toast whose body is `render(id)`. A toast under an id already shown is replaced in place:
 * the body keeps its identity and only receives new properties.
 */
function custom(render: (id: ToastId) => ReactElement, options: ToastOptions = {}): ToastId {
  makeRoomFor(options.id);
  return sonner.custom(render, {
    id: options.id,
    duration: durationFor(options),
    onDismiss: options.onDismiss ? () => options.onDismiss?.() : undefined,
    unstyled: true,
  });
}

let generated = 0;

function show(level: ToastLevel, title: ReactNode, options: LevelToastOptions = {}): ToastId {
  // The id must be known before the body renders so its close button can dismiss it.
  const id = options.id ?? `toast-${++generated}`;
  return custom((toastId) => <ToastCard level={level} title={title} subtitle={options.subtitle} toastId={toastId} />, {
    ...options,
    id,
    duration: options.duration ?? (level === 'loading' ? Infinity : undefined),
  });
}

type PromiseText<T> = ReactNode | ((value: T) => ReactNode);

/** A loading toast that turns into the success or error toast under the same id. */
function promise<T>(
  task: Promise<T>,
  texts: { loading: ReactNode; success: PromiseText<T>; error: PromiseText<unknown> },
  options: ToastOptions = {},
): Promise<T> {
  const id = show('loading', texts.loading, { id: options.id });
  const resolve = <V,>(text: PromiseText<V>, value: V) => (typeof text === 'function' ? (text as (v: V) => ReactNode)(value) : text);
  task.then(
    (value) => show('success', resolve(texts.success, value), { ...options, id }),
    (error: unknown) => show('error', resolve(texts.error, error), { ...options, id }),
  );
  return task;
}

export const toast = {
  custom,
  show,
  success: (title: ReactNode, options?: LevelToastOptions) => show('success', title, options),
  error: (title: ReactNode, options?: LevelToastOptions) => show('error', title, options),
  warning: (title: ReactNode, options?: LevelToastOptions) => show('warning', title, options),
  loading: (title: ReactNode, options?: LevelToastOptions) => show('loading', title, options),
  promise,
  dismiss: (id?: ToastId) => sonner.dismiss(id),
};
