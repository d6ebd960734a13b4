import { useTranslation } from 'react-i18next';
import { InlineBanner } from '../../../app/ui/Badge';
import { Input } from '../../../app/ui/Input';
import { fieldText, MAX_NAME_LENGTH, nameToSend, showsTooShort } from './nameRules';

/** The name field of the create and rename dialogs: counter, 25-character cap, short-name banner. */
export function SubAccountNameField({
  label,
  value,
  onChange,
  placeholder,
}: {
  label: string;
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
}) {
  const { t } = useTranslation();
  return (
    <div className="qa-stack">
      <div className="qa-inline qa-between">
        <span>{label}</span>
        <span className="qa-muted">
          {nameToSend(value).length}/{MAX_NAME_LENGTH}
        </span>
      </div>
      <Input
        autoFocus
        aria-label={label}
        placeholder={placeholder}
        maxLength={MAX_NAME_LENGTH}
        value={value}
        data-testid="sub-account-name-input"
        onChange={(e) => onChange(fieldText(e.target.value))}
      />
      {showsTooShort(value) && <InlineBanner variant="warning">{t('sub_acc_min_letters')}</InlineBanner>}
    </div>
  );
}
