// The column menu: ticks the columns of the current table on and off; the menu stays open between picks.
import { useTranslation } from 'react-i18next';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../app/ui/DropdownMenu';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';

export function ColumnFilterDropdown({ currentTab }: { currentTab: string }) {
  const { t } = useTranslation();
  const [stored, setStored] = useLayoutPreference('visibleTableColumns');
  const entries = Object.entries(stored[currentTab] ?? {});
  if (entries.length === 0) return null;
  const flip = (id: string) =>
    setStored((current) => {
      const table = current[currentTab] ?? {};
      return { ...current, [currentTab]: { ...table, [id]: { ...table[id], visible: !table[id]?.visible } } };
    });
  return (
    <DropdownMenu>
      <DropdownMenuTrigger
        shape="text"
        size="sm"
        aria-label="Toggle table column visibility"
        data-testid="column-menu-trigger"
        text={t('columns', 'Columns')}
      />
      <DropdownMenuContent align="end" data-testid="column-menu">
        {entries.map(([id, entry]) => (
          <DropdownMenuItem
            key={id}
            text={entry.label}
            selected={entry.visible}
            data-testid={`column-toggle-${id}`}
            onSelect={(e) => {
              e.preventDefault();
              flip(id);
            }}
          />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
