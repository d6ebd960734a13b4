// Repays the account's USDC debt by selling its margined assets in one batch.
import { useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { analytics } from '../../../app/analytics';
import { toast } from '../../../app/ui/toast';
import { useAppStore } from '../../../core/store/appStore';
import { sendOrderBatch, type BatchOperation } from '../../../tx/send/orderBatch';
import { OrderType, TimeInForce } from '../../../trading/orderModel/enums';
import { planDebtRepayment, type MarginedAsset } from '../../../trading/portfolio/repayPlan';

const USDC = 3;
let runs = 0;

function marginedAssets(): { debt: number; assets: MarginedAsset[] } {
  const s = useAppStore.getState();
  const account = s.accounts[String(s.accountIndex)];
  const balances = account?.assetBalances ?? {};
  const debt = -(balances[String(USDC)]?.margin_balance ?? 0);
  const stats = s.spotMarketsStats;
  const assets: MarginedAsset[] = [];
  for (const [id, record] of Object.entries(balances)) {
    if (Number(id) === USDC || record.margin_mode === 'disabled' || !record.margin_balance) continue;
    const market = Object.values(s.spotOrderBookMetas).find((m) => m.base_asset_id === Number(id) && m.quote_asset_id === USDC);
    if (!market) continue;
    assets.push({
      assetId: Number(id),
      marginBalance: record.margin_balance,
      marketId: market.market_id,
      midPrice: stats[String(market.market_id)]?.mid_price ?? 0,
      sizeDecimals: market.size_decimals,
      priceDecimals: market.price_decimals,
    });
  }
  return { debt, assets };
}

export function useRepayDebt() {
  return useMutation({
    mutationFn: async () => {
      const { debt, assets } = marginedAssets();
      analytics.track('Repay Debt', { debt });
      const id = `repay-debt-${++runs}`;
      toast.loading(i18next.t('repaying_debt'), { id });
      const plan = planDebtRepayment(debt, assets);
      const operations: BatchOperation[] = plan.sales.map((sale) => ({
        type: 'create',
        params: {
          orderBookIndex: sale.marketId,
          baseAmount: sale.baseAmount,
          price: sale.price,
          isAsk: 1,
          reduceOnly: 0,
          orderType: OrderType.OrderTypeMarket,
          timeInForce: TimeInForce.OrderImmediateOrCancel,
          orderExpiry: 0,
          triggerPrice: 0,
        },
      }));
      try {
        const results = operations.length ? await sendOrderBatch(useAppStore.getState().accountIndex, operations) : [];
        // Success only when every sale went through and they cover the whole debt.
        const ok = results.length > 0 && results.every((r) => !(r instanceof Error)) && plan.uncovered <= 0;
        if (ok) toast.success(i18next.t('repay_debt_success'), { id });
        else toast.error(i18next.t('repay_debt_error'), { id });
      } catch {
        toast.error(i18next.t('repay_debt_error'), { id });
      }
    },
  });
}
