// What other page areas take from the wallet: each chain's transports.
export { getChainTransports } from './config/rpcUrls';
