// Thrown values and parsed texts have no type of their own: their members are read one by one.

/** The member `key` of a value of unknown shape; nothing when the value is no object. */
export function memberOf(value: unknown, key: string): unknown {
  if (typeof value !== 'object' || value === null) return undefined;
  const member: unknown = Reflect.get(value, key);
  return member;
}
