import { selectTokenLogos, selectTokensBySymbol } from '../../../core/selectors/tokenSelectors';
import { useAppStore } from '../../../core/store';

/** A market's token icon and symbol; spot markets and foreign-exchange tokens get the larger icon. */
export function MarketSymbolCell({ symbol, spot }: { symbol: string; spot: boolean }) {
  const base = symbol.split('/')[0];
  const logo = useAppStore((s) => (selectTokenLogos(s) as Readonly<Record<string, string | null>>)[base]);
  const fx = useAppStore(
    (s) =>
      !!(selectTokensBySymbol(s) as Readonly<Record<string, { categories?: readonly string[] } | undefined>>)[base]?.categories?.includes(
        'FX',
      ),
  );
  return (
    <span className="inline-flex items-center gap-2">
      {logo && <img src={logo} alt="" className={spot || fx ? 'size-6 rounded-full' : 'size-5 rounded-full'} />}
      {symbol}
    </span>
  );
}
