// A dropdown whose trigger shows the selected option; the caller's options perform the choice,
// the dropdown keeps no state of its own.
import type { ReactNode } from 'react';
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSubTrigger,
  DropdownMenuTrigger,
  type DropdownMenuTriggerProps,
} from '../../../app/ui/DropdownMenu';
import type { SubMenuOption } from '../../../app/ui/DropdownMenu';

interface SelectDropdownOption {
  key: string;
  text: ReactNode;
  triggerText?: ReactNode;
  startIcon?: string;
  endIcon?: string;
  subOptions?: SubMenuOption[];
  hideChevron?: boolean;
  onClick?: () => void;
  className?: string;
  disabled?: boolean;
}

export interface SelectDropdownProps {
  selectedOption?: string;
  options: SelectDropdownOption[];
  triggerProps?: Partial<DropdownMenuTriggerProps>;
  shape?: 'button' | 'text';
  variant?: 'normal' | 'dark';
  size?: 'sm' | 'md';
  hideTriggerText?: boolean;
  dataTestId?: string;
}

export function SelectDropdown({
  selectedOption,
  options,
  triggerProps,
  shape = 'button',
  variant = 'normal',
  size = 'md',
  hideTriggerText = false,
  dataTestId,
}: SelectDropdownProps) {
  const selected = options.find((o) => o.key === selectedOption);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger
        shape={shape}
        variant={variant}
        size={size}
        data-testid={dataTestId}
        text={hideTriggerText ? undefined : (selected?.triggerText ?? selected?.text)}
        startIcon={selected?.startIcon}
        {...triggerProps}
      />
      <DropdownMenuContent variant={variant} align="start">
        {options.map(({ key, text, startIcon, endIcon, subOptions, hideChevron, triggerText: _trigger, onClick, ...item }) =>
          subOptions ? (
            <DropdownMenuSubTrigger
              key={key}
              text={text}
              startIcon={startIcon}
              hideChevron={hideChevron}
              options={subOptions}
              size={size}
            />
          ) : (
            <DropdownMenuItem
              key={key}
              text={text}
              startIcon={startIcon}
              endIcon={endIcon}
              variant={variant}
              selected={key === selectedOption}
              onSelect={onClick}
              {...item}
            />
          ),
        )}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
