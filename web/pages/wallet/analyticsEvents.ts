// The product events this feature sends, through the frame's analytics facade.
import { analytics } from '../../app/analytics';

export const WALLET_EVENTS = {
  CONNECT_WALLET_BUTTON_CLICKED: 'CONNECT_WALLET_BUTTON_CLICKED',
  CONNECT_WALLET_CONNECTED: 'CONNECT_WALLET_CONNECTED',
  AUTHENTICATE_BUTTON_CLICKED: 'AUTHENTICATE_BUTTON_CLICKED',
  AUTHENTICATE_STARTED: 'AUTHENTICATE_STARTED',
  AUTHENTICATE_SUCCESS: 'AUTHENTICATE_SUCCESS',
  AUTHENTICATE_CANCELLED: 'AUTHENTICATE_CANCELLED',
  QR_LOGIN_LINK_CLICKED: 'QR_LOGIN_LINK_CLICKED',
  QR_CODE_HOLD_STARTED: 'QR_CODE_HOLD_STARTED',
  QR_CODE_GENERATED: 'QR_CODE_GENERATED',
  QR_CODE_CLOSED: 'QR_CODE_CLOSED',
} as const;

export function track(event: keyof typeof WALLET_EVENTS, properties?: Record<string, unknown>): void {
  try {
    analytics.track(WALLET_EVENTS[event], properties);
  } catch {
    /* analytics never breaks an action */
  }
}
