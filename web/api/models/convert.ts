// One converter for every model, driven by its schema: copy the declared fields, drop the rest.
import { modelSchemas } from './modelSchemas';

type Scalar = 'number' | 'string' | 'boolean' | 'any' | 'object' | 'any[]' | 'string[]';
type FieldCode = Scalar | `@${string}`;
export type ModelSchemaTable = Record<string, Record<string, FieldCode | `?${FieldCode}`>>;

type Schemas = typeof modelSchemas;
export type ModelName = keyof Schemas;

// A field of no fixed wire type ('any', 'object', 'any[]') reads as unknown: its readers narrow it.
type ScalarType<C> = C extends 'number'
  ? number
  : C extends 'string'
    ? string
    : C extends 'boolean'
      ? boolean
      : C extends 'object'
        ? Record<string, unknown>
        : C extends 'any[]'
          ? unknown[]
          : C extends 'string[]'
            ? string[]
            : unknown;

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
