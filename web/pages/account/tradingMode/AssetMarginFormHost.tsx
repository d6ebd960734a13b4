// The margin form as the account tables open it, outside the trading-mode dialog.
import { useAssetMarginFormStore } from '../../../app/layout/assetMarginFormStore';
import { AssetMarginModeForm } from './AssetMarginModeForm';

export function AssetMarginFormHost() {
  const asset = useAssetMarginFormStore((s) => s.asset);
  const close = useAssetMarginFormStore((s) => s.close);
  return asset ? <AssetMarginModeForm asset={asset} onClose={close} /> : null;
}
