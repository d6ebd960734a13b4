import { OrderDirection } from '../enums';
import { preferencesSchema, type Preferences } from './schema';

/** The defaults are what the schema makes of an object that holds only a valid direction. */
export function defaultPreferences(): Preferences {
  return preferencesSchema.parse({ orderDirection: OrderDirection.Long });
}
