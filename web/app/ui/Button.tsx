import { forwardRef, type ButtonHTMLAttributes, type ReactNode } from 'react';
import { Icon } from './Icon';
import { mergeClassNames } from './mergeClassNames';
import { useResponsive } from './responsive';
import { Tooltip } from './Tooltip';

type ButtonVariant =
  'primary' | 'secondary' | 'neutral' | 'danger' | 'dangerDark' | 'warning' | 'positive' | 'positiveDark' | 'buyLong' | 'sellShort';

interface CommonButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'children'> {
  text?: ReactNode;
  loadingText?: ReactNode;
  startIcon?: string;
  endIcon?: string;
  isLoading?: boolean;
  disabledTooltip?: ReactNode;
  tooltip?: ReactNode;
  dataTestId?: string;
  children?: ReactNode;
}

export interface ButtonProps extends CommonButtonProps {
  variant?: ButtonVariant;
  size?: 'sm' | 'md';
}

const INERT_HANDLERS = [
  'onClick',
  'onPointerDown',
  'onPointerUp',
  'onMouseDown',
  'onMouseUp',
  'onTouchStart',
  'onTouchEnd',
  'onKeyDown',
  'onKeyUp',
  'onFocus',
  'onBlur',
  'onSubmit',
] as const;

interface RenderOptions {
  baseClass: string;
  iconClass: string;
  tooltipVariant: 'dark' | 'light';
  isMobile: boolean;
  type?: 'button';
}

/**
 * Shared rendering of both button generations: loading, the disabled tooltip and the plain tooltip.
 * On mobile a disabled button with a reason stays focusable but inert, so a tap opens the reason.
 */
function renderButton(props: CommonButtonProps, ref: React.Ref<HTMLButtonElement>, o: RenderOptions) {
  const { text, loadingText, startIcon, endIcon, isLoading, disabledTooltip, tooltip, dataTestId, children, className, disabled, ...rest } =
    props;
  const isDisabled = Boolean(disabled || isLoading);
  const inert = isDisabled && disabledTooltip != null && o.isMobile;
  const attrs: Record<string, unknown> = { ...rest };
  if (inert) for (const h of INERT_HANDLERS) delete attrs[h];
  const button = (
    <button
      ref={ref}
      type={o.type ?? rest.type ?? 'button'}
      {...attrs}
      className={mergeClassNames(o.baseClass, inert && 'q-btn-inert', className)}
      disabled={inert ? undefined : isDisabled}
      aria-disabled={isDisabled || undefined}
      aria-busy={isLoading || undefined}
      data-testid={dataTestId}
    >
      {isLoading ? <Icon icon="spinner" className={o.iconClass} /> : startIcon && <Icon icon={startIcon} className={o.iconClass} />}
      {isLoading && loadingText != null ? loadingText : (text ?? children)}
      {!isLoading && endIcon && <Icon icon={endIcon} className={o.iconClass} />}
    </button>
  );
  if (isDisabled && disabledTooltip != null)
    return (
      <Tooltip title={disabledTooltip} variant={o.tooltipVariant}>
        {button}
      </Tooltip>
    );
  if (tooltip != null && !o.isMobile)
    return (
      <Tooltip title={tooltip} variant={o.tooltipVariant}>
        {button}
      </Tooltip>
    );
  return button;
}

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button({ variant = 'primary', size = 'md', ...props }, ref) {
  const { isMobile } = useResponsive();
  return renderButton(props, ref, {
    baseClass: mergeClassNames('q-btn', `q-btn-${variant}`, `q-btn-${size}`),
    iconClass: 'q-size-16',
    tooltipVariant: variant === 'neutral' ? 'light' : 'dark',
    isMobile,
  });
});

type ButtonV3Variant =
  'primary' | 'secondary' | 'ghost' | 'danger' | 'danger-ghost' | 'success' | 'success-ghost' | 'warning' | 'warning-ghost';

export interface ButtonV3Props extends CommonButtonProps {
  variant?: ButtonV3Variant;
  size?: 'xs' | 'sm' | 'md' | 'lg';
}

const V3_ICON = { xs: 'q-size-12', sm: 'q-size-14', md: 'q-size-16', lg: 'q-size-20' } as const;

export const ButtonV3 = forwardRef<HTMLButtonElement, ButtonV3Props>(function ButtonV3(
  { variant = 'primary', size = 'md', ...props },
  ref,
) {
  const { isMobile } = useResponsive();
  return renderButton(props, ref, {
    baseClass: mergeClassNames('q-btn3', `q-btn3-${variant}`, `q-btn3-${size}`),
    iconClass: V3_ICON[size],
    tooltipVariant: 'dark',
    isMobile,
    type: 'button',
  });
});

export interface TextButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'children'> {
  text?: ReactNode;
  startIcon?: string;
  endIcon?: string;
  variant?: 'primary' | 'danger' | 'warning' | 'neutral';
  tooltip?: ReactNode;
  dataTestId?: string;
  children?: ReactNode;
}

export const TextButton = forwardRef<HTMLButtonElement, TextButtonProps>(function TextButton(
  { text, startIcon, endIcon, variant = 'primary', tooltip, dataTestId, className, children, type = 'button', ...rest },
  ref,
) {
  const { isMobile } = useResponsive();
  const button = (
    <button
      ref={ref}
      type={type}
      {...rest}
      data-testid={dataTestId}
      className={mergeClassNames('q-textbtn', `q-textbtn-${variant}`, className)}
    >
      {startIcon && <Icon icon={startIcon} className="q-size-16" />}
      {text ?? children}
      {endIcon && <Icon icon={endIcon} className="q-size-16" />}
    </button>
  );
  return tooltip != null && !isMobile ? <Tooltip title={tooltip}>{button}</Tooltip> : button;
});
