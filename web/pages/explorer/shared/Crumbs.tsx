import { useNavigate } from 'react-router';
import { Icon } from '../../../app/ui/Icon';

export interface Crumb {
  label: string;
  to?: string;
}

/** Breadcrumbs separated by chevrons; the ones with a target open it. */
export function Crumbs({ items }: { items: Crumb[] }) {
  const navigate = useNavigate();
  return (
    <nav aria-label="breadcrumb" className="mb-2 flex min-w-0 items-center gap-1 text-sm text-gray-4">
      {items.map((item, i) => (
        <span key={item.label} className="flex items-center gap-1">
          {i > 0 && <Icon icon="chevron" className="size-3 -rotate-90" />}
          {item.to ? (
            <button
              type="button"
              className="cursor-pointer text-gray-3 hover:text-gray-0"
              onClick={() => {
                navigate(item.to!);
              }}
            >
              {item.label}
            </button>
          ) : (
            <span className="truncate text-gray-0">{item.label}</span>
          )}
        </span>
      ))}
    </nav>
  );
}
