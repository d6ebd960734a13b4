// The explorer's decimals as numbers, read once as each answer reaches the pages: the client
// hands them on as the service sent them, and no table parses them again.
import type {
  ExplorerAccountAssets,
  ExplorerAccountPositions,
  ExplorerAsset,
  ExplorerBlock,
  ExplorerMarketState,
  ExplorerPosition,
} from '../../../api/explorer';
import { decimalNumber } from '../../../api/models/convert';

type WithNumbers<T, K extends keyof T> = Omit<T, K> & { [F in K]?: number };

/** The funding rate stays as sent: the market page shows it unchanged before its "%". */
type MarketState = WithNumbers<ExplorerMarketState, 'index_price' | 'market_price' | 'open_interest'>;
export type BlockAnswer = Omit<ExplorerBlock, 'markets'> & { markets: MarketState[] };
export type AssetBalance = WithNumbers<ExplorerAsset, 'balance' | 'locked_balance'>;
export type Position = WithNumbers<ExplorerPosition, 'entry_price' | 'pnl' | 'size'>;

const number = (value: unknown) => (value === undefined || value === null ? undefined : decimalNumber(value));

const mapValues = <A, B>(map: Record<string, A>, f: (a: A) => B): Record<string, B> =>
  Object.fromEntries(Object.entries(map).map(([key, value]) => [key, f(value)]));

export function blockAnswer(block: ExplorerBlock | null): BlockAnswer | null {
  if (!block) return block;
  return {
    ...block,
    markets: block.markets.map((m) => ({
      ...m,
      index_price: number(m.index_price),
      market_price: number(m.market_price),
      open_interest: number(m.open_interest),
    })),
  };
}

export function accountAssets(answer: ExplorerAccountAssets | null): { assets: Record<string, AssetBalance> } | null {
  if (!answer) return answer;
  return { assets: mapValues(answer.assets, (a) => ({ ...a, balance: number(a.balance), locked_balance: number(a.locked_balance) })) };
}

export function accountPositions(answer: ExplorerAccountPositions | null): { positions: Record<string, Position> } | null {
  if (!answer) return answer;
  return {
    positions: mapValues(answer.positions, (p) => ({ ...p, entry_price: number(p.entry_price), pnl: number(p.pnl), size: number(p.size) })),
  };
}
