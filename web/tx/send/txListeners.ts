// The stream's account_tx listener registry, reached through one seam so tests can drive it.
export { addTxListener, removeTxListener, type TxListener } from '../../stream/connection/txListeners';
