import type { HTMLAttributes, ReactNode } from 'react';
import { Icon } from './Icon';
import { mergeClassNames } from './mergeClassNames';

export type NotificationVariant = 'default' | 'success' | 'error' | 'warning';

export function NotificationCard({
  variant = 'default',
  size = 'sm',
  className,
  ...rest
}: HTMLAttributes<HTMLDivElement> & { variant?: NotificationVariant; size?: 'sm' | 'md' }) {
  return <div role="status" {...rest} className={mergeClassNames('q-notif-card', `q-notif-${variant}`, `q-notif-${size}`, className)} />;
}

export function NotificationHeader({
  title,
  onClose,
  startIcon,
  className,
}: {
  title: ReactNode;
  onClose?: () => void;
  startIcon?: ReactNode;
  className?: string;
}) {
  return (
    <div className={mergeClassNames('q-notif-header', className)}>
      {startIcon}
      <span className="q-notif-title">{title}</span>
      {onClose && (
        <button type="button" className="q-notif-close" aria-label="Close" data-testid="notification-close-button" onClick={onClose}>
          <Icon icon="x" className="q-size-14" />
        </button>
      )}
    </div>
  );
}

export function NotificationRow({ label, value, className }: { label: ReactNode; value: ReactNode; className?: string }) {
  return (
    <div className={mergeClassNames('q-notif-row', className)}>
      <span className="q-fg-secondary">{label}</span>
      <span>{value}</span>
    </div>
  );
}

export function NotificationSection({ className, children }: { className?: string; children?: ReactNode }) {
  return <div className={mergeClassNames('q-notif-section', className)}>{children}</div>;
}

const LEVEL_ICON = { success: 'check', error: 'x', warning: 'warning' } as const;

export function NotificationLevelIcon({ level }: { level: 'success' | 'error' | 'warning' }) {
  return (
    <span className={mergeClassNames('q-level-icon', `q-level-${level}`)}>
      <Icon icon={LEVEL_ICON[level]} className="q-size-14" />
    </span>
  );
}
