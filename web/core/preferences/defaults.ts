import { OrderDirection } from '../../trading/orderModel/accountEnums';
import { preferencesSchema, type Preferences } from './schema';

/** The defaults are what the schema makes of an object that holds only a valid direction. */
export function defaultPreferences(): Preferences {
  return preferencesSchema.parse({ orderDirection: OrderDirection.Long });
}
