import { TOAST_IDS, toast } from '../ui';
import { UpdateNotice } from './UpdateNotice';

/** Opens the update notice, or hands the open one this raiser's apply action (none: reload). */
export function raiseUpdateNotice(onApplyUpdate?: () => Promise<void>): void {
  toast.custom(() => <UpdateNotice onApplyUpdate={onApplyUpdate} />, { id: TOAST_IDS.version, duration: Infinity });
}
