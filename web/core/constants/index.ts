export { ChainId, type DepositChain, depositChains } from './chains';
export {
  getTradeShareText,
  MESSAGING_SHARE_URL,
  X_POST_INTENT_URL,
  referralShareText,
  referralShareTextForX,
  tradeShareText,
} from './shareTexts';
