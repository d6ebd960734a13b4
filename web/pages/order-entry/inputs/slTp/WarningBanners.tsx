import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../../../core/format/numberFormat';
import { getSlTpErrorText } from '../../position/slTp/slTpErrorText';
import type { SlTpValidation } from '../../position/slTp/validateSlTpTrigger';

/** The stop-loss message first, else the take-profit one. */
export function WarningBanners({
  isShort,
  liquidationPrice,
  slValidation,
  tpValidation,
}: {
  isShort: boolean;
  liquidationPrice: number | null | undefined;
  slValidation: SlTpValidation;
  tpValidation: SlTpValidation;
}) {
  const { t } = useTranslation();
  const text =
    getSlTpErrorText(slValidation, true, isShort, liquidationPrice, t, (n) => formatCurrency(n)) ??
    getSlTpErrorText(tpValidation, false, isShort, liquidationPrice, t, (n) => formatCurrency(n));
  if (!text) return null;
  return (
    <div className="qi-banner qi-banner-warning" role="alert" data-testid="sltp-warning">
      {text.message}
    </div>
  );
}
