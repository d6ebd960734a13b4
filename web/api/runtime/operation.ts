// Turns one row of the operation table and a parameter record into a request.
import type { RequestOptions } from './apiClientBase';
import { RequiredError } from './errors';
import type { Query } from './queryString';

/** query: one query value; csv: a list sent as one query value joined with ","; form: a POST body field. */
type ParamPlace = 'query' | 'csv' | 'header' | 'form';
type ParamSpec = readonly [name: string, place: ParamPlace, required: boolean];

export interface OperationEntry {
  group: string;
  method: 'GET' | 'POST';
  path: string;
  params: readonly ParamSpec[];
  model: string;
}
export type OperationTable = Record<string, OperationEntry>;

type Scalar = string | number | boolean;
type ValueAt<Place extends ParamPlace> = Place extends 'csv'
  ? readonly Scalar[]
  : Place extends 'form'
    ? Scalar | readonly Scalar[]
    : Scalar;

type Params<Op extends OperationEntry> = Op['params'][number];

/** The parameter record of an operation: wire names, required ones mandatory. */
export type ParamsOf<Op extends OperationEntry> = {
  [P in Params<Op> as P[2] extends true ? P[0] : never]: ValueAt<P[1]>;
} & {
  [P in Params<Op> as P[2] extends true ? never : P[0]]?: ValueAt<P[1]> | null;
};

const isMissing = (value: unknown) => value === null || value === undefined;

export function buildRequestOptions(operation: string, entry: OperationEntry, params: Record<string, unknown> = {}): RequestOptions {
  for (const [name, , required] of entry.params) {
    if (required && isMissing(params[name])) throw new RequiredError(name, operation);
  }

  const query: Query = {};
  const headers: Record<string, string> = {};
  const form = new URLSearchParams();
  for (const [name, place] of entry.params) {
    const value = params[name];
    if (isMissing(value)) continue;
    if (place === 'query') query[name] = value;
    else if (place === 'csv') query[name] = Array.isArray(value) ? value.join(',') : value;
    else if (place === 'header') headers[name] = String(value);
    else form.append(name, String(value));
  }

  return {
    path: entry.path,
    method: entry.method,
    headers,
    query,
    body: entry.method === 'POST' ? form : undefined,
  };
}
