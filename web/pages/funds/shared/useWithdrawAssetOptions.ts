// The asset and side a transfer or secure withdrawal takes funds from, with its decimals and
// what is available there.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { selectAssetBalances, selectAssetMetas, selectAvailableBalancesToTransfer } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useAvailableCollateral } from '../../../stream/pools/equity';
import { AccountTradingMode, RouteType } from '../../../trading/orderModel/accountEnums';
import { USDC_ASSET_ID } from '../../../trading/referenceData/constants';

const EXCLUDED_ASSET_ID = 42;

export interface AssetOption {
  key: string;
  text: string;
  assetId: number;
  routeType: RouteType;
}

export function useWithdrawAssetOptions() {
  const { t } = useTranslation();
  const mode = useAppStore((s) => s.accountTradingMode);
  const classic = mode !== AccountTradingMode.UNIFIED;
  const metas = useAppStore(selectAssetMetas);
  const balances = useAppStore(selectAssetBalances) as Record<string, unknown>;
  const transferable = useAppStore<Record<number, number | null>>(selectAvailableBalancesToTransfer);
  const collateral = useAvailableCollateral();
  const [chosen, setChosen] = useState({ assetId: USDC_ASSET_ID, routeType: classic ? RouteType.Perps : RouteType.Spot });
  const routeType = classic ? chosen.routeType : RouteType.Spot;
  const assetId = classic ? chosen.assetId : USDC_ASSET_ID;

  const options = useMemo(() => {
    const list: AssetOption[] = [];
    if (classic) list.push({ key: `${USDC_ASSET_ID}-0`, text: `USDC (${t('perps')})`, assetId: USDC_ASSET_ID, routeType: RouteType.Perps });
    for (const id of Object.keys(balances).map(Number)) {
      if (id === EXCLUDED_ASSET_ID || !metas[id]) continue;
      const symbol = metas[id].symbol;
      list.push({
        key: `${id}-1`,
        text: id === USDC_ASSET_ID && classic ? `${symbol} (${t('spot')})` : symbol,
        assetId: id,
        routeType: RouteType.Spot,
      });
    }
    return list;
  }, [classic, balances, metas, t]);

  const assetMeta = metas[assetId];
  const assetDecimals = routeType === RouteType.Perps ? 2 : (assetMeta?.decimals ?? 6);
  const availableBalance =
    classic && assetId === USDC_ASSET_ID && routeType === RouteType.Perps ? (collateral ?? 0) : (transferable[assetId] ?? 0);
  return {
    options,
    routeType,
    selectedAssetId: assetId,
    selectedAssetOption: `${assetId}-${routeType}`,
    select: (o: AssetOption) => setChosen({ assetId: o.assetId, routeType: o.routeType }),
    assetMeta,
    assetSymbol: assetMeta?.symbol ?? 'USDC',
    assetDecimals,
    availableBalance,
  };
}
