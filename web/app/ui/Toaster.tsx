import { useLayoutEffect, useState } from 'react';
import { Toaster as SonnerToaster } from 'sonner';
import { useResponsive } from './responsive';

export type NotificationPlacement = 'bottom-right' | 'bottom-left';
export const MAX_VISIBLE_TOASTS = 3;
const EDGE_OFFSET_PX = 16;
/** Room for the trade page's status footer (24 px high, 4 px above the edge), so a toast never covers it. */
const FOOTER_ROOM_PX = 28;

/** Measures a safe-area inset by laying out a hidden element as tall as it. */
export function measureSafeAreaInset(side: 'top' | 'bottom'): number {
  if (typeof document === 'undefined') return 0;
  const probe = document.createElement('div');
  probe.style.cssText = `position:absolute;visibility:hidden;pointer-events:none;height:env(safe-area-inset-${side}, 0px)`;
  document.body.appendChild(probe);
  const height = Math.round(parseFloat(getComputedStyle(probe).height) || 0);
  probe.remove();
  return height;
}

export interface ToasterProps {
  /** The user's corner; phones always use the top right. */
  placement?: NotificationPlacement;
}

export function Toaster({ placement = 'bottom-right' }: ToasterProps) {
  const { isMobile } = useResponsive();
  const position = isMobile ? 'top-right' : placement;
  const atTop = position.startsWith('top');
  const [inset, setInset] = useState(0);
  useLayoutEffect(() => setInset(measureSafeAreaInset(atTop ? 'top' : 'bottom')), [atTop]);
  const offset = EDGE_OFFSET_PX + inset + (atTop ? 0 : FOOTER_ROOM_PX);
  return (
    <SonnerToaster
      position={position}
      visibleToasts={MAX_VISIBLE_TOASTS}
      expand={false}
      offset={atTop ? { top: offset, right: EDGE_OFFSET_PX } : { bottom: offset, right: EDGE_OFFSET_PX, left: EDGE_OFFSET_PX }}
      mobileOffset={atTop ? { top: offset, right: EDGE_OFFSET_PX } : { bottom: offset }}
      className="q-toaster"
      style={{ ['--width' as string]: 'var(--q-toast-width)' }}
      icons={{ success: null, error: null, warning: null, info: null, loading: null }}
      toastOptions={{ unstyled: true }}
    />
  );
}
