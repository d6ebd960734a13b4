import { Toaster as SonnerToaster } from 'sonner';
import { useResponsive } from './responsive';

type NotificationPlacement = 'bottom-right' | 'bottom-left';
export const MAX_VISIBLE_TOASTS = 3;
const EDGE_OFFSET_PX = 16;
/** Room for the trade page's status footer (24 px high, 4 px above the edge), so a toast never covers it. */
const FOOTER_ROOM_PX = 28;

/** The edge offset in CSS, with the device's safe-area inset added by the browser (no layout read at start-up). */
function toastEdgeOffset(side: 'top' | 'bottom', extraPx: number): string {
  return `calc(${EDGE_OFFSET_PX + extraPx}px + env(safe-area-inset-${side}, 0px))`;
}

export interface ToasterProps {
  /** The user's corner; phones always use the top right. */
  placement?: NotificationPlacement;
}

// Given, the kit does not read the document's computed direction on every render of the list,
// which forces a style pass while a new toast mounts.
const documentDirection = () => (document.documentElement.dir === 'rtl' ? 'rtl' : 'ltr');

export function Toaster({ placement = 'bottom-right' }: ToasterProps) {
  const { isMobile } = useResponsive();
  const position = isMobile ? 'top-right' : placement;
  const atTop = position.startsWith('top');
  const offset = atTop ? toastEdgeOffset('top', 0) : toastEdgeOffset('bottom', FOOTER_ROOM_PX);
  return (
    <SonnerToaster
      position={position}
      visibleToasts={MAX_VISIBLE_TOASTS}
      expand={false}
      offset={atTop ? { top: offset, right: EDGE_OFFSET_PX } : { bottom: offset, right: EDGE_OFFSET_PX, left: EDGE_OFFSET_PX }}
      mobileOffset={atTop ? { top: offset, right: EDGE_OFFSET_PX } : { bottom: offset }}
      dir={documentDirection()}
      className="q-toaster"
      style={{ ['--width' as string]: 'var(--q-toast-width)' }}
      icons={{ success: null, error: null, warning: null, info: null, loading: null }}
      toastOptions={{ unstyled: true }}
    />
  );
}
