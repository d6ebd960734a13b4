import * as Popover from '@radix-ui/react-popover';
import * as RadixTooltip from '@radix-ui/react-tooltip';
import { useState, type MouseEvent, type ReactNode } from 'react';
import { Icon } from './Icon';
import { mergeClassNames } from './mergeClassNames';
import { useResponsive } from './responsive';

type Side = 'top' | 'right' | 'bottom' | 'left';

export interface TooltipProps {
  title: ReactNode;
  children: ReactNode;
  side?: Side;
  align?: 'start' | 'center' | 'end';
  variant?: 'dark' | 'light';
  open?: boolean;
  interactive?: boolean;
  className?: string;
}

const CONTENT = { sideOffset: 4, alignOffset: 8, arrowPadding: 4, collisionPadding: 8 } as const;

/** Hover tooltip on desktop, a tapped popover on mobile, a hoverable popover when interactive. */
export function Tooltip({ title, children, side = 'bottom', align, variant = 'dark', open, interactive, className }: TooltipProps) {
  const { isMobile } = useResponsive();
  const [hoverOpen, setHoverOpen] = useState(false);
  const contentClass = mergeClassNames('q-tooltip', `q-tooltip-${variant}`, className);

  if (isMobile || interactive) {
    const hover = !isMobile;
    const hoverHandlers = hover ? { onPointerEnter: () => setHoverOpen(true), onPointerLeave: () => setHoverOpen(false) } : {};
    return (
      <Popover.Root open={open ?? (hover ? hoverOpen : undefined)} onOpenChange={hover ? setHoverOpen : undefined}>
        <Popover.Trigger asChild {...hoverHandlers}>
          {/* The trigger is a plain span (it often wraps a control of its own), and a span may not
              announce a popup or an expanded state; the popover is help, not a dialog to reach. */}
          <span className="q-tooltip-trigger" aria-haspopup={undefined} aria-expanded={undefined} aria-controls={undefined}>
            {children}
          </span>
        </Popover.Trigger>
        <Popover.Portal>
          <Popover.Content side={side} align={align} className={contentClass} {...CONTENT} {...hoverHandlers}>
            {title}
            <Popover.Arrow className="q-tooltip-arrow" />
          </Popover.Content>
        </Popover.Portal>
      </Popover.Root>
    );
  }
  return (
    <RadixTooltip.Root open={open}>
      <RadixTooltip.Trigger asChild>
        <span className="q-tooltip-trigger">{children}</span>
      </RadixTooltip.Trigger>
      <RadixTooltip.Portal>
        <RadixTooltip.Content side={side} align={align} className={contentClass} {...CONTENT}>
          {title}
          <RadixTooltip.Arrow className="q-tooltip-arrow" />
        </RadixTooltip.Content>
      </RadixTooltip.Portal>
    </RadixTooltip.Root>
  );
}

/** Provider with the frame's timing: opens at once, never hoverable. */
export function TooltipProvider({ children }: { children: ReactNode }) {
  return (
    <RadixTooltip.Provider delayDuration={0} skipDelayDuration={0} disableHoverableContent>
      {children}
    </RadixTooltip.Provider>
  );
}

export interface InfoTooltipProps {
  explanation: ReactNode;
  side?: Side;
  trigger?: ReactNode;
  triggerIconClassName?: string;
}

export function InfoTooltip({ explanation, side, trigger, triggerIconClassName }: InfoTooltipProps) {
  if (explanation == null || (typeof explanation === 'string' && explanation.trim() === '')) return null;
  const stop = (e: MouseEvent) => e.stopPropagation();
  return (
    <Tooltip title={explanation} side={side}>
      <span className="q-info-trigger" role="presentation" onClick={stop}>
        {trigger ?? <Icon icon="info" className={mergeClassNames('q-size-14', triggerIconClassName)} />}
      </span>
    </Tooltip>
  );
}
