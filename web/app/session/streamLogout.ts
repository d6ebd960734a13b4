// The stream drops the account's private channels when the session ends.
import { useStreamStore } from '../../stream';

export function logoutStream(): void {
  useStreamStore.getState().actions.logout();
}
