// A card's animated price chart; class names are what the stylesheet animates.
import type { TabKey } from './orderTypeCards';

const LABELS: Record<TabKey, string> = {
  market: 'MARKET',
  limit: 'LIMIT',
  stop_market: 'STOP',
  stop_limit: 'STOP',
  take_profit_market: 'TP',
  take_profit_limit: 'TP',
  twap: 'TWAP',
  scale: 'SCALE',
};

// A price path per side: buys dip to the level, sells rise to it.
const PATH = {
  buy: 'M0,70 L40,60 L80,85 L120,75 L160,110 L200,120 L240,100 L280,90 L340,80',
  sell: 'M0,110 L40,120 L80,95 L120,105 L160,70 L200,60 L240,80 L280,90 L340,100',
};

export function OrderTypeChart({ tab, buy }: { tab: TabKey; buy: boolean }) {
  const colour = buy ? 'var(--q-success, #2ebd85)' : 'var(--q-danger, #f6465d)';
  const level = buy ? 118 : 62;
  const path = PATH[buy ? 'buy' : 'sell'];
  return (
    <svg viewBox="0 0 340 180" width="100%" className={`order-type-cards-anim otc-${tab}`} role="img" aria-hidden="true">
      <rect width="340" height="180" fill="#0d0f12" />
      <path className="otc-area" d={`${path} L340,180 L0,180 Z`} fill={colour} opacity="0.08" />
      <path className="otc-line" d={path} fill="none" stroke="#c9ced6" strokeWidth="2" />
      {tab === 'scale' ? (
        [0, 1, 2].map((i) => (
          <line
            key={i}
            className={`otc-rung otc-rung-${i}`}
            x1="0"
            x2="340"
            y1={level + (buy ? -12 : 12) * i}
            y2={level + (buy ? -12 : 12) * i}
            stroke={colour}
            strokeDasharray="6 4"
          />
        ))
      ) : (
        <line className="otc-level" x1="0" x2="340" y1={level} y2={level} stroke={colour} strokeDasharray="6 4" />
      )}
      {tab === 'twap' &&
        [0, 1, 2, 3, 4].map((i) => (
          <rect key={i} className={`otc-slice otc-slice-${i}`} x={40 + i * 60} y={150} width="40" height="12" fill={colour} opacity="0.6" />
        ))}
      <text className="otc-label" x="8" y={level - 6} fill={colour} fontSize="11" fontFamily="monospace">
        {LABELS[tab]}
      </text>
      <circle className="otc-fill" cx="200" cy={level} r="5" fill={colour} />
      <rect className="otc-scan" x="0" y="0" width="2" height="180" fill="#ffffff" opacity="0.15" />
    </svg>
  );
}
