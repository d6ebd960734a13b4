// Eight dots in two columns, lit in the order 1, 4, 2, 5, 3, 6, 7, 8.
const ORDER = [1, 4, 2, 5, 3, 6, 7, 8];

export function CascadeLoader({
  animation = 'cascade',
  color = 'gray',
  size = 'sm',
  animated = true,
}: {
  animation?: 'cascade' | 'spinner' | 'queue';
  color?: 'gray' | 'blue' | 'green' | 'red' | 'orange' | 'white';
  size?: 'sm' | 'md';
  animated?: boolean;
}) {
  return (
    <span
      className={`qr-cascade qr-cascade-${animation} qr-cascade-${color} qr-cascade-${size}${animated ? ' qr-cascade-on' : ''}`}
      aria-hidden="true"
    >
      {Array.from({ length: 8 }, (_, i) => (
        <span key={i} className="qr-dot" style={{ animationDelay: `${ORDER.indexOf(i + 1) * 90}ms` }} />
      ))}
    </span>
  );
}
