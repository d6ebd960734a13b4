type IdMap<T> = Record<string, T>;

/** Thousandfold markets are listed under their short symbols. */
const thousandfoldSymbolAliases: Readonly<Record<string, string>> = {
  '1000PEPE': 'kPEPE',
  '1000SHIB': 'kSHIB',
  '1000BONK': 'kBONK',
  '1000FLOKI': 'kFLOKI',
  '1000TOSHI': 'kTOSHI',
  '1000NOT': 'kNOT',
};

export function aliasMarketSymbol(symbol: string): string {
  return thousandfoldSymbolAliases[symbol] ?? symbol;
}

export function keyMarkets<T extends { market_id: number; symbol: string }>(markets: readonly T[]): IdMap<T> {
  const map: IdMap<T> = {};
  for (const m of markets) {
    const alias = aliasMarketSymbol(m.symbol);
    map[String(m.market_id)] = alias === m.symbol ? m : { ...m, symbol: alias };
  }
  return map;
}

export function keyBy<T>(items: readonly T[], id: (item: T) => number): IdMap<T> {
  return Object.fromEntries(items.map((item) => [String(id(item)), item]));
}
