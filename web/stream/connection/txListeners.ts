// Callbacks that see every transaction record the account's transaction channel pushes.
import type { Tx } from '../../api/models';

export type TxListener = (tx: Tx) => void;

let listeners: TxListener[] = [];

export const addTxListener = (listener: TxListener) => {
  listeners.push(listener);
};
export const removeTxListener = (listener: TxListener) => {
  listeners = listeners.filter((l) => l !== listener);
};
export function notifyTxListeners(tx: Tx) {
  for (const l of [...listeners]) l(tx);
}
