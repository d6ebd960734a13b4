import { useTranslation } from 'react-i18next';
import { CollapsibleContent, CollapsibleRoot, CollapsibleTrigger } from '../../../app/ui/DropdownMenu';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Icon } from '../../../app/ui/Icon';
import { Select } from '../../../app/ui/Select';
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
            <Checkbox label={t('post_only')} checked={postOnly} data-testid="post-only" onChange={(e) => setPostOnly(e.target.checked)} />
          )}
        </div>
        <div className="qo-advanced-row">
          <Select
            value={tif}
            aria-label={t('time_in_force')}
            data-testid="time-in-force"
            options={[{ value: 'gtd', text: t('good_till_time') }, ...(stop ? [] : [{ value: 'ioc', text: t('immediate_or_cancel') }])]}
            onChange={(e) => setTimeInForce(e.target.value)}
          />
          {tif === 'gtd' && (
            <>
              <input
                className="qo-tif-value"
                aria-label={t('time_in_force')}
                inputMode="numeric"
                placeholder="10"
                value={value}
                data-testid="time-in-force-value"
                onChange={(e) => {
                  const clean = sanitizeDecimalText(e.target.value, 0);
                  if (clean !== null) setTimeInForceValue(clean);
                }}
              />
              <Select
                value={unit}
                aria-label={t('unit')}
                data-testid="time-in-force-unit"
                options={[
                  { value: 'm', text: t('minutes') },
                  { value: 'h', text: t('hours') },
                  { value: 'd', text: t('days') },
                ]}
                onChange={(e) => setTimeInForceUnit(e.target.value as TimeInForceUnit)}
              />
            </>
          )}
        </div>
      </CollapsibleContent>
    </CollapsibleRoot>
  );
}
