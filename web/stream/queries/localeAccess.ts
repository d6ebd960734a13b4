// The interface languages the main account may choose.
import { getInterfaceLanguages, INTERFACE_LANGUAGES } from '../../core/constants/languages';
import type { ExchangeRecord } from '../../core/store/types';
import { useMainAccount } from './accountQueries';

const indexOf = (a: ExchangeRecord) => Number(a.index ?? a.account_index);

/** @public */
export const useCanUseRestrictedLocale = () => {
  const main = useMainAccount();
  const index = main ? indexOf(main) : null;
  return getInterfaceLanguages(index).length === INTERFACE_LANGUAGES.length;
};
export function useAvailableLocales() {
  const main = useMainAccount();
  return getInterfaceLanguages(main ? indexOf(main) : null);
}
