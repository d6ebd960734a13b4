// A small text menu of filter values; while "all" is chosen the trigger shows the filter's own name.
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../app/ui/DropdownMenu';

export interface TextFilterOption {
  key: string;
  label: string;
}

export function TextFilterSelect({
  name,
  options,
  selectedKey,
  onSelect,
  dataTestId,
}: {
  name: string;
  options: readonly TextFilterOption[];
  selectedKey: string;
  onSelect: (key: string) => void;
  dataTestId: string;
}) {
  const selected = options.find((o) => o.key === selectedKey);
  const text = !selected || selected.key === 'all' ? name : selected.label;
  return (
    <DropdownMenu>
      <DropdownMenuTrigger shape="text" size="sm" text={text} aria-label={name} data-testid={dataTestId} />
      <DropdownMenuContent align="end" data-testid={`${dataTestId}-menu`}>
        {options.map((o) => (
          <DropdownMenuItem
            key={o.key}
            text={o.label}
            selected={o.key === selectedKey}
            data-testid={`${dataTestId}-${o.key}`}
            onSelect={() => onSelect(o.key)}
          />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
