// An object with one entry per key of a fixed list.

/** `{ [key]: value(key) }` for every key; the keys stay in the type. */
export function fromKeys<const K extends PropertyKey, V>(keys: readonly K[], value: (key: K) => V): { readonly [P in K]: V } {
  // Cast: Object.fromEntries types its result by string keys only; every key of `keys` is set here.
  return Object.fromEntries(keys.map((k) => [k, value(k)])) as { readonly [P in K]: V };
}
