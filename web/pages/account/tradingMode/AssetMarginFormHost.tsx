// The margin form as the account tables open it, outside the trading-mode dialog.
import { useAssetMarginFormStore } from '../../../app/layout/assetMarginFormStore';
import { AssetMarginModeForm, type MarginFormAsset } from './AssetMarginModeForm';

export function AssetMarginFormHost() {
  const asset = useAssetMarginFormStore((s) => s.asset);
  const close = useAssetMarginFormStore((s) => s.close);
  // The exchange's asset record carries the fields the form reads.
  return asset ? <AssetMarginModeForm asset={asset as unknown as MarginFormAsset} onClose={close} /> : null;
}
