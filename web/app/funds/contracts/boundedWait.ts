// A wait on the chain that ends: a receipt that never comes (a chain that stopped answering)
// fails after a limit instead of leaving the dialog waiting forever.

export const RECEIPT_LIMIT_MS = 180_000;

export function withinLimit<T>(task: Promise<T>, limitMs: number, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<never>((_, fail) => {
    timer = setTimeout(() => fail(new Error(message)), limitMs);
  });
  return Promise.race([task, limit]).finally(() => clearTimeout(timer));
}

export const receiptTimeoutText = (hash: string) =>
  `No receipt for transaction ${hash} after ${RECEIPT_LIMIT_MS / 60_000} minutes: the chain did not answer`;
