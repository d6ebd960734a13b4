// Sets the current market's maximum leverage; the margin mode travels unchanged in the same transaction.
import { selectMarginMode } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { sendUpdateLeverage } from '../../../../tx/builders/sendAccountTxs';
import { fractionFromLeverage } from './leverageMath';

export function changeLeverage(leverage: number, send: typeof sendUpdateLeverage = sendUpdateLeverage) {
  const s = useAppStore.getState();
  const marketId = s.currentMarketId;
  return send({
    accountIndex: s.accountIndex,
    marketId,
    initialMarginFraction: fractionFromLeverage(leverage),
    marginMode: selectMarginMode(s, { marketId }),
  });
}
