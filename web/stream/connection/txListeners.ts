// Callbacks that see every transaction record the account's transaction channel pushes.
export type TxListener = (tx: Record<string, unknown>) => void;

let listeners: TxListener[] = [];

export const addTxListener = (listener: TxListener) => {
  listeners.push(listener);
};
export const removeTxListener = (listener: TxListener) => {
  listeners = listeners.filter((l) => l !== listener);
};
export function notifyTxListeners(tx: Record<string, unknown>) {
  for (const l of [...listeners]) l(tx);
}
