import { memo, type ReactNode } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { TextButton } from './Button';
import { Tooltip } from './Tooltip';

export interface StatTitleProps {
  title: ReactNode;
  explanation?: ReactNode;
  size?: 'md' | 'lg';
  className?: string;
}

export const StatTitle = memo(function StatTitle({ title, explanation, size = 'md', className }: StatTitleProps) {
  const hasExplanation = explanation != null && !(typeof explanation === 'string' && explanation.trim() === '');
  const label = (
    <span className={mergeClassNames('q-stat-title', size !== 'md' && `q-stat-${size}`, hasExplanation && 'q-dotted', className)}>
      {title}
    </span>
  );
  return hasExplanation ? <Tooltip title={explanation}>{label}</Tooltip> : label;
});

export interface StatValueProps {
  value: ReactNode;
  updatedValue?: ReactNode;
  onClick?: () => void;
  buttonExplanation?: ReactNode;
  isEditable?: boolean;
  buttonEndIcon?: string;
  isValueGreen?: boolean;
  isValueRed?: boolean;
  clickableDataTestId?: string;
  size?: 'md' | 'lg';
  className?: string;
}

export const StatValue = memo(function StatValue({
  value,
  updatedValue,
  onClick,
  buttonExplanation,
  isEditable,
  buttonEndIcon,
  isValueGreen,
  isValueRed,
  clickableDataTestId,
  size = 'md',
  className,
}: StatValueProps) {
  if (onClick) {
    return (
      <TextButton
        text={value}
        onClick={onClick}
        tooltip={buttonExplanation}
        dataTestId={clickableDataTestId}
        endIcon={buttonEndIcon ?? (isEditable ? 'edit' : undefined)}
        className={className}
      />
    );
  }
  const changed = updatedValue != null && updatedValue !== value;
  return (
    <span
      className={mergeClassNames(
        'q-stat-value',
        size !== 'md' && `q-stat-${size}`,
        isValueGreen && 'q-fg-success',
        isValueRed && 'q-fg-danger',
        className,
      )}
    >
      {value}
      {changed && (
        <>
          <span className="q-stat-arrow" aria-hidden="true">
            →
          </span>
          <span data-testid="stat-updated-value">{updatedValue}</span>
        </>
      )}
    </span>
  );
});

export interface StatItemProps extends StatTitleProps, Omit<StatValueProps, 'size' | 'className'> {
  isVisible?: boolean;
}

export const StatItem = memo(function StatItem({ isVisible = true, title, explanation, size, className, ...value }: StatItemProps) {
  if (!isVisible) return null;
  return (
    <div className={mergeClassNames('q-stat-item', className)}>
      <StatTitle title={title} explanation={explanation} size={size} />
      <StatValue {...value} size={size} />
    </div>
  );
});
