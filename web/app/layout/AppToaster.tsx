import { usePreference } from '../../core/preferences';
import { Toaster } from '../ui/Toaster';

export function AppToaster() {
  const [placement] = usePreference('notificationPlacement');
  return <Toaster placement={placement} />;
}
