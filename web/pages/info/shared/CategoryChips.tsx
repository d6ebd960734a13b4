// The token-category chips above the information pages' market tables.
import { useRef, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useBlockWheel } from '../../../app/ui/useBlockWheel';

export function CategoryChips({
  categories,
  value,
  onChange,
  children,
}: {
  categories: Record<string, { titleKey: string }>;
  value: string;
  onChange: (key: string) => void;
  /** Extra controls at the end of the row. */
  children?: ReactNode;
}) {
  const { t } = useTranslation();
  const row = useRef<HTMLDivElement>(null);
  useBlockWheel(row);
  return (
    <div ref={row} className="qi-chips" role="group" aria-label={t('category')} data-testid="category-chips">
      {Object.entries(categories).map(([key, c]) => (
        <button
          key={key}
          type="button"
          className={value === key ? 'qi-range qi-range-on' : 'qi-range'}
          aria-pressed={value === key}
          onClick={() => onChange(key)}
        >
          {t(c.titleKey)}
        </button>
      ))}
      {children}
    </div>
  );
}
