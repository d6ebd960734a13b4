import type { ReactNode } from 'react';
import { Icon } from '../ui/Icon';
import { mergeClassNames } from '../ui/mergeClassNames';

type BannerVariant = 'primary' | 'danger' | 'warning';

interface BannerAction {
  text: ReactNode;
  onClick: () => void;
}

export interface BannerProps {
  variant: BannerVariant;
  text: ReactNode;
  onClose?: () => void;
  primaryAction?: BannerAction;
  secondaryAction?: BannerAction;
  className?: string;
  /** A banner outside the frame's top slot names itself apart from it. */
  dataTestId?: string;
}

export function Banner({ variant, text, onClose, primaryAction, secondaryAction, className, dataTestId = 'top-banner' }: BannerProps) {
  return (
    <div
      role="status"
      data-testid={dataTestId}
      data-variant={variant}
      className={mergeClassNames('q-banner', `q-banner-${variant}`, className)}
    >
      <div className="q-banner-text">{text}</div>
      {[primaryAction, secondaryAction].filter(Boolean).map((action, i) => (
        <button key={i} type="button" className="q-btn q-btn-neutral q-btn-sm" onClick={action!.onClick}>
          {action!.text}
        </button>
      ))}
      {onClose && (
        <button type="button" className="q-banner-close" aria-label="Close announcement" onClick={onClose}>
          <Icon icon="x" className="q-size-14" />
        </button>
      )}
    </div>
  );
}
