// One converter for every model, driven by its schema: copy the declared fields, drop the rest, and
// turn the exchange's decimal texts into numbers here, once, so no reader parses them again.
import { modelSchemas } from './modelSchemas';

type Scalar = 'number' | 'decimal' | 'decimal{}' | 'id' | 'string' | 'boolean' | 'object' | 'string[]' | 'number[]';
type FieldCode = Scalar | `@${string}`;
export type ModelSchemaTable = Record<string, Record<string, FieldCode | `?${FieldCode}`>>;

type Schemas = typeof modelSchemas;
export type ModelName = keyof Schemas;

// 'decimal' is a decimal text on the wire (some answers send a number) and a number here; 'decimal{}'
// is an object of such texts keyed by an id; 'id' is an identifier the exchange sends as text or as a
// number, kept as sent so that long ones stay exact.
type ScalarType<C> = C extends 'number' | 'decimal'
  ? number
  : C extends 'decimal{}'
    ? Record<string, number>
    : C extends 'id'
      ? string | number
      : C extends 'string'
        ? string
        : C extends 'boolean'
          ? boolean
          : C extends 'object'
            ? Record<string, unknown>
            : C extends 'string[]'
              ? string[]
              : C extends 'number[]'
                ? number[]
                : never;

type FieldType<C> = C extends `?${infer Rest}`
  ? FieldType<Rest>
  : C extends `@${infer M}[]`
    ? M extends ModelName
      ? ModelOf<M>[]
      : never
    : C extends `@${infer M}`
      ? M extends ModelName
        ? ModelOf<M> | null
        : never
      : ScalarType<C>;

type Fields<N extends ModelName> = Schemas[N];

/** A model as the client hands it out: required members present, optional ones possibly left out. */
export type ModelOf<N extends ModelName> = {
  -readonly [F in keyof Fields<N> as Fields<N>[F] extends `?${string}` ? never : F]: FieldType<Fields<N>[F]>;
} & {
  -readonly [F in keyof Fields<N> as Fields<N>[F] extends `?${string}` ? F : never]?: FieldType<Fields<N>[F]>;
};

export class MissingListError extends Error {
  override name = 'MissingListError' as const;

  constructor(
    public readonly model: string,
    public readonly field: string,
  ) {
    super(`The answer lacks the required list "${field}" of ${model}`);
  }
}

/** A wire decimal as a number: a text is read, a number kept; an empty text is no value (the
 * field is left out, as a missing one); anything else is no number. */
export function decimalNumber(value: unknown): number | undefined {
  if (typeof value === 'number') return value;
  if (typeof value !== 'string') return NaN;
  return value.trim() === '' ? undefined : Number(value);
}

/** An object of wire decimals keyed by id, each a number; an entry with an empty text is left out. */
function decimalMap(value: unknown): Record<string, number> {
  const out: Record<string, number> = {};
  if (typeof value !== 'object' || Array.isArray(value)) return out;
  for (const [key, entry] of Object.entries(value as Record<string, unknown>)) {
    const number = decimalNumber(entry);
    if (number !== undefined) out[key] = number;
  }
  return out;
}

export function convertModel<N extends ModelName>(name: N, json: unknown): ModelOf<N>;
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the overload above gives callers the model type
export function convertModel(name: ModelName, json: unknown): any {
  if (json === null || json === undefined) return json;
  const input = json as Record<string, unknown>;
  const output: Record<string, unknown> = {};
  for (const [field, code] of Object.entries(modelSchemas[name] as Record<string, string>)) {
    const optional = code.startsWith('?');
    const kind = optional ? code.slice(1) : code;
    const value = input[field];
    const isModel = kind.startsWith('@');
    const isModelList = isModel && kind.endsWith('[]');

    if (value === null || value === undefined) {
      if (optional) continue;
      if (isModelList) throw new MissingListError(name, field);
      if (value === null) output[field] = null;
      continue;
    }
    if (isModelList) {
      if (!Array.isArray(value)) throw new MissingListError(name, field);
      const element = kind.slice(1, -2) as ModelName;
      output[field] = value.map((item) => convertModel(element, item));
    } else if (isModel) {
      output[field] = convertModel(kind.slice(1) as ModelName, value);
    } else if (kind === 'decimal') {
      const number = decimalNumber(value);
      if (number !== undefined) output[field] = number;
    } else if (kind === 'decimal{}') {
      output[field] = decimalMap(value);
    } else {
      output[field] = value;
    }
  }
  return output;
}

export type ModelConverters = { [N in ModelName]: (json: unknown) => ModelOf<N> };

export const modelConverters = Object.fromEntries(
  (Object.keys(modelSchemas) as ModelName[]).map((name) => [name, (json: unknown) => convertModel(name, json)]),
) as ModelConverters;
