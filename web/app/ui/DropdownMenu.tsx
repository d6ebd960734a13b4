import * as Collapsible from '@radix-ui/react-collapsible';
import * as Menu from '@radix-ui/react-dropdown-menu';
import { forwardRef, useId, type ComponentPropsWithoutRef, type ReactNode } from 'react';
import { Badge, type BadgeProps } from './Badge';
import { Icon } from './Icon';
import { mergeClassNames } from './mergeClassNames';
import { InfoTooltip } from './Tooltip';

export const DropdownMenu = Menu.Root;
export const DropdownMenuGroup = Menu.Group;

type Variant = 'normal' | 'dark';

export interface DropdownMenuItemProps extends Omit<ComponentPropsWithoutRef<typeof Menu.Item>, 'children'> {
  text: ReactNode;
  explanation?: ReactNode;
  startIcon?: string;
  endIcon?: string;
  badge?: BadgeProps;
  variant?: Variant;
  selected?: boolean;
}

export const DropdownMenuItem = forwardRef<HTMLDivElement, DropdownMenuItemProps>(function DropdownMenuItem(
  { text, explanation, startIcon, endIcon, badge, variant = 'normal', selected, className, ...rest },
  ref,
) {
  const showCheck = selected !== undefined && !endIcon && !badge;
  return (
    <Menu.Item
      ref={ref}
      {...rest}
      data-selected={selected || undefined}
      className={mergeClassNames('q-menu-item', `q-menu-item-${variant}`, className)}
    >
      {startIcon && <Icon icon={startIcon} className="q-size-12" />}
      <span className="q-menu-item-text">{text}</span>
      <InfoTooltip explanation={explanation} />
      <span className="q-menu-item-end">
        {endIcon && <Icon icon={endIcon} className="q-size-12" />}
        {badge && <Badge {...badge} />}
        {showCheck && (
          <span className={mergeClassNames('q-menu-check', !selected && 'q-invisible')} aria-hidden={!selected}>
            ✓
          </span>
        )}
      </span>
    </Menu.Item>
  );
});

export interface DropdownMenuContentProps extends ComponentPropsWithoutRef<typeof Menu.Content> {
  variant?: Variant;
  disablePortal?: boolean;
}

export const DropdownMenuContent = forwardRef<HTMLDivElement, DropdownMenuContentProps>(function DropdownMenuContent(
  { sideOffset = 8, variant = 'normal', disablePortal, className, ...rest },
  ref,
) {
  const content = (
    <Menu.Content ref={ref} sideOffset={sideOffset} {...rest} className={mergeClassNames('q-menu', `q-menu-${variant}`, className)} />
  );
  return disablePortal ? content : <Menu.Portal>{content}</Menu.Portal>;
});

export interface DropdownMenuTriggerProps extends Omit<ComponentPropsWithoutRef<typeof Menu.Trigger>, 'children'> {
  text?: ReactNode;
  startIcon?: string;
  endIcon?: string;
  size?: 'sm' | 'md';
  variant?: Variant;
  shape?: 'button' | 'text';
  hideChevron?: boolean;
  children?: ReactNode;
}

export const DropdownMenuTrigger = forwardRef<HTMLButtonElement, DropdownMenuTriggerProps>(function DropdownMenuTrigger(
  {
    text,
    startIcon,
    endIcon,
    size = 'md',
    variant = 'normal',
    shape = 'button',
    hideChevron,
    className,
    children,
    'aria-label': label,
    ...rest
  },
  ref,
) {
  const shown = text ?? children;
  const id = useId();
  // A trigger that shows its choice is named by the label and then the choice: voice control finds
  // it by the words it shows, which a name of the label alone would not hold.
  const labelled = !!label && shown !== undefined && shown !== null && shown !== '' && shown !== false;
  return (
    <>
      {labelled && (
        <span id={`${id}-label`} hidden>
          {label}
        </span>
      )}
      <Menu.Trigger
        ref={ref}
        {...rest}
        aria-label={labelled ? undefined : label}
        aria-labelledby={labelled ? `${id}-label ${id}-shown` : undefined}
        className={mergeClassNames(
          'q-menu-trigger',
          `q-menu-trigger-${shape}`,
          `q-menu-trigger-${size}`,
          // the normal look is the plain trigger's
          variant !== 'normal' && `q-menu-trigger-${variant}`,
          className,
        )}
      >
        {startIcon && <Icon icon={startIcon} className="q-size-14" />}
        {labelled ? <span id={`${id}-shown`}>{shown}</span> : shown}
        {endIcon && <Icon icon={endIcon} className="q-size-14" />}
        {!hideChevron && <Icon icon="chevron" className="q-size-14 q-menu-chevron" />}
      </Menu.Trigger>
    </>
  );
});

export interface SubMenuOption {
  key: string;
  text: ReactNode;
  endIcon?: string;
  onClick: () => void;
}

export function DropdownMenuSubTrigger({
  text,
  startIcon,
  size = 'md',
  shape = 'button',
  hideChevron,
  options,
  className,
}: {
  text: ReactNode;
  startIcon?: string;
  size?: 'sm' | 'md';
  shape?: 'button' | 'text';
  hideChevron?: boolean;
  options: SubMenuOption[];
  className?: string;
}) {
  return (
    <Menu.Sub>
      <Menu.SubTrigger
        className={mergeClassNames('q-menu-item', 'q-menu-subtrigger', `q-menu-trigger-${shape}`, `q-menu-trigger-${size}`, className)}
      >
        {startIcon && <Icon icon={startIcon} className="q-size-12" />}
        <span className="q-menu-item-text">{text}</span>
        {!hideChevron && <Icon icon="chevron" className="q-size-12 q-rotate-270" />}
      </Menu.SubTrigger>
      <Menu.Portal>
        <Menu.SubContent sideOffset={2} alignOffset={-5} className="q-menu q-menu-dark">
          {options.map((o) => (
            // Choosing an item keeps the menu open.
            <DropdownMenuItem
              key={o.key}
              text={o.text}
              endIcon={o.endIcon}
              variant="dark"
              onSelect={(e) => {
                e.preventDefault();
                o.onClick();
              }}
            />
          ))}
        </Menu.SubContent>
      </Menu.Portal>
    </Menu.Sub>
  );
}

export const CollapsibleRoot = Collapsible.Root;
export const CollapsibleTrigger = Collapsible.Trigger;

/** Collapsible body with the kit's slide animation. */
export const CollapsibleContent = forwardRef<HTMLDivElement, ComponentPropsWithoutRef<typeof Collapsible.Content>>(
  function CollapsibleContent({ className, ...rest }, ref) {
    return <Collapsible.Content ref={ref} {...rest} className={mergeClassNames('q-collapsible', className)} />;
  },
);
