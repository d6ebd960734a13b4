import type { HTMLAttributes, ReactNode } from 'react';
import { Icon } from './Icon';
import { mergeClassNames } from './mergeClassNames';

export interface BadgeProps extends HTMLAttributes<HTMLSpanElement> {
  text: ReactNode;
  endIcon?: string;
  color?: 'green' | 'red' | 'orange' | 'gray' | 'black';
  weight?: 'light' | 'medium' | 'heavy';
  border?: boolean;
}

export function Badge({ text, endIcon, color = 'green', weight = 'medium', border = true, className, ...rest }: BadgeProps) {
  return (
    <span {...rest} className={mergeClassNames('q-badge', `q-badge-${color}-${weight}`, !border && 'q-badge-borderless', className)}>
      {text}
      {endIcon && <Icon icon={endIcon} className="q-size-12" />}
    </span>
  );
}

export interface InlineBannerProps extends HTMLAttributes<HTMLDivElement> {
  variant?: 'danger' | 'warning' | 'neutral';
  size?: 'normal' | 'compact';
}

export function InlineBanner({ variant = 'danger', size = 'normal', className, ...rest }: InlineBannerProps) {
  return (
    <div
      role="note"
      {...rest}
      className={mergeClassNames('q-inline-banner', `q-inline-banner-${variant}`, `q-inline-banner-${size}`, className)}
    />
  );
}
