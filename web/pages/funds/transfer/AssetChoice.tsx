// The asset and side a dialog moves, as a dropdown.
import { useTranslation } from 'react-i18next';
import { SelectDropdown } from '../shared/SelectDropdown';
import type { useWithdrawAssetOptions } from '../shared/useWithdrawAssetOptions';

export function AssetChoice({ assets, dataTestId }: { assets: ReturnType<typeof useWithdrawAssetOptions>; dataTestId: string }) {
  const { t } = useTranslation();
  return (
    <div className="qf-field">
      <span className="qf-label">{t('asset')}</span>
      <SelectDropdown
        dataTestId={dataTestId}
        selectedOption={assets.selectedAssetOption}
        triggerProps={{ className: 'qf-full', 'aria-label': t('asset') }}
        options={assets.options.map((o) => ({ key: o.key, text: o.text, onClick: () => assets.select(o) }))}
      />
    </div>
  );
}
