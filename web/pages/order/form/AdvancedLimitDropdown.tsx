import { useTranslation } from 'react-i18next';
import { CollapsibleContent, CollapsibleRoot, CollapsibleTrigger } from '../../../app/ui/DropdownMenu';
import { Icon } from '../../../app/ui/Icon';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { usePreference } from '../../../core/preferences/usePreference';
import { selectOrderKind } from '../../../core/selectors/params';
import { useAppStore } from '../../../core/store/appStore';
import { setTimeInForce, setTimeInForceUnit, setTimeInForceValue } from '../../../core/store/orderFormActions';
import type { TimeInForceUnit } from '../../../core/store/types';
import { isStopKind } from '../../../trading/orderModel/formMapping';

export function AdvancedLimitDropdown() {
  const { t } = useTranslation();
  const kind = useAppStore((s) => selectOrderKind(s));
  const tif = useAppStore((s) => s.timeInForce);
  const value = useAppStore((s) => s.timeInForceValue);
  const unit = useAppStore((s) => s.timeInForceUnit);
  const [postOnly, setPostOnly] = usePreference('postOnly');
  const stop = isStopKind(kind);
  return (
    <CollapsibleRoot className="qo-advanced">
      <CollapsibleTrigger className="qo-advanced-trigger" data-testid="advanced-limit-trigger">
        {t('advanced')} <Icon icon="chevron" className="q-size-12" />
      </CollapsibleTrigger>
      <CollapsibleContent className="qo-advanced-body">
        <div className="qo-advanced-row">
          <span>{t('time_in_force')}</span>
          {!stop && tif === 'gtd' && (
            <label className="qo-checkbox">
              <input type="checkbox" checked={postOnly} data-testid="post-only" onChange={(e) => setPostOnly(e.target.checked)} />
              {t('post_only')}
            </label>
          )}
        </div>
        <div className="qo-advanced-row">
          <select value={tif} data-testid="time-in-force" onChange={(e) => setTimeInForce(e.target.value)}>
            <option value="gtd">{t('good_till_time')}</option>
            {!stop && <option value="ioc">{t('immediate_or_cancel')}</option>}
          </select>
          {tif === 'gtd' && (
            <>
              <input
                className="qo-tif-value"
                inputMode="numeric"
                placeholder="10"
                value={value}
                data-testid="time-in-force-value"
                onChange={(e) => {
                  const clean = sanitizeDecimalText(e.target.value, 0);
                  if (clean !== null) setTimeInForceValue(clean);
                }}
              />
              <select value={unit} data-testid="time-in-force-unit" onChange={(e) => setTimeInForceUnit(e.target.value as TimeInForceUnit)}>
                <option value="m">{t('minutes')}</option>
                <option value="h">{t('hours')}</option>
                <option value="d">{t('days')}</option>
              </select>
            </>
          )}
        </div>
      </CollapsibleContent>
    </CollapsibleRoot>
  );
}
