export const CANCELED_SIGN_MESSAGE = 'Canceled sign message';

/** The dialog's cancel flag, read at every waiting point. */
export interface CancelRef {
  current: boolean;
}

export function throwIfCanceled(cancelRef: CancelRef | undefined): void {
  if (cancelRef?.current) throw new Error(CANCELED_SIGN_MESSAGE);
}
