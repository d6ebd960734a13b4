import { defaultPreferences } from './defaults';
import { preferencesSchema, type Preferences } from './schema';

/** Stored text to a valid preference object; nothing stored can make this throw. */
export function parsePreferences(text: string | null): Preferences {
  let value: unknown;
  try {
    value = JSON.parse(text ?? '{}');
  } catch {
    value = {};
  }
  const result = preferencesSchema.safeParse(value);
  // Not an object, or no valid direction: the whole object takes the defaults.
  return result.success ? result.data : defaultPreferences();
}
