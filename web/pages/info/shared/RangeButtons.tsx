import { mergeClassNames } from '../../../app/ui/mergeClassNames';

/** The range buttons of a chart ("1W", "1M", ...). */
export function RangeButtons<K extends string>({
  ranges,
  value,
  onChange,
  label,
}: {
  ranges: readonly { key: K; text: string }[];
  value: K;
  onChange: (k: K) => void;
  label: string;
}) {
  return (
    <div className="qi-ranges" role="group" aria-label={label}>
      {ranges.map((r) => (
        <button
          key={r.key}
          type="button"
          className={mergeClassNames('qi-range', r.key === value && 'qi-range-on')}
          aria-pressed={r.key === value}
          onClick={() => onChange(r.key)}
        >
          {r.text}
        </button>
      ))}
    </div>
  );
}
