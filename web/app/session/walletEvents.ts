// The product events this feature sends, through the frame's analytics facade.
import { analytics, EVENTS } from '../analytics';

// Identifier -> the catalogue name the service receives.
export const WALLET_EVENTS = {
  CONNECT_WALLET_BUTTON_CLICKED: EVENTS.CONNECT_WALLET_BUTTON_CLICKED,
  CONNECT_WALLET_CONNECTED: EVENTS.CONNECT_WALLET_CONNECTED,
  AUTHENTICATE_BUTTON_CLICKED: EVENTS.AUTHENTICATE_BUTTON_CLICKED,
  AUTHENTICATE_STARTED: EVENTS.AUTHENTICATE_STARTED,
  AUTHENTICATE_SUCCESS: EVENTS.AUTHENTICATE_SUCCESS,
  AUTHENTICATE_CANCELLED: EVENTS.AUTHENTICATE_CANCELLED,
  QR_LOGIN_LINK_CLICKED: EVENTS.QR_LOGIN_LINK_CLICKED,
  QR_CODE_HOLD_STARTED: EVENTS.QR_CODE_HOLD_STARTED,
  QR_CODE_GENERATED: EVENTS.QR_CODE_GENERATED,
  QR_CODE_CLOSED: EVENTS.QR_CODE_CLOSED,
} as const;

export function track(event: keyof typeof WALLET_EVENTS, properties?: Record<string, unknown>): void {
  try {
    analytics.track(WALLET_EVENTS[event], properties);
  } catch {
    /* analytics never breaks an action */
  }
}
