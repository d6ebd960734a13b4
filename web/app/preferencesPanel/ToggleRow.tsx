import type { ReactNode } from 'react';

function Switch({ on, fun }: { on: boolean; fun?: boolean }) {
  return <span className="q-switch" data-on={on || undefined} data-fun={fun || undefined} aria-hidden />;
}

export function ToggleRow({
  id,
  label,
  on,
  onToggle,
  fun,
  extra,
}: {
  id: string;
  label: string;
  on: boolean;
  onToggle: () => void;
  fun?: boolean;
  extra?: ReactNode;
}) {
  return (
    <div className="q-settings-row">
      <button type="button" className="q-settings-row-main" aria-pressed={on} data-testid={`settings-row-${id}`} onClick={onToggle}>
        <span className="q-settings-icon" data-on={on || undefined} />
        <span className="q-settings-label">{label}</span>
        <Switch on={on} fun={fun} />
      </button>
      {extra}
    </div>
  );
}
