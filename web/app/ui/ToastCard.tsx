import type { ReactNode } from 'react';
import { toast as sonner } from 'sonner';
import { Icon } from './Icon';
import { MatrixLoader } from './MatrixLoader';
import { mergeClassNames } from './mergeClassNames';
import { NotificationLevelIcon } from './Notification';

export type ToastLevel = 'success' | 'error' | 'warning' | 'loading';

export interface ToastCardProps {
  title: ReactNode;
  subtitle?: ReactNode;
  level: ToastLevel;
  toastId?: string | number;
  className?: string;
}

/** The standard toast body: level icon (a pending matrix while loading), title, subtitle, close. */
export function ToastCard({ title, subtitle, level, toastId, className }: ToastCardProps) {
  return (
    <div
      role={level === 'error' ? 'alert' : 'status'}
      data-level={level}
      className={mergeClassNames('q-toast-card', `q-toast-${level}`, className)}
    >
      {level === 'loading' ? <MatrixLoader pattern="pending" color="gray" size="sm" /> : <NotificationLevelIcon level={level} />}
      <div className="q-toast-text">
        <div className="q-toast-title">{title}</div>
        {subtitle != null && <div className="q-toast-subtitle">{subtitle}</div>}
      </div>
      {toastId != null && (
        <button
          type="button"
          className="q-toast-close"
          aria-label="Close"
          data-testid="toast-close-button"
          onClick={() => sonner.dismiss(toastId)}
        >
          <Icon icon="x" className="q-size-14" />
        </button>
      )}
    </div>
  );
}
