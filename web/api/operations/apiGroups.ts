// The thirteen API group classes. Each method comes from a row of the operation table, so the
// classes hold no per-operation code: `name(params)` gives the model, `nameRaw(params)` the wrapper.
import { convertModel, type ModelName, type ModelOf } from '../models/convert';
import { ApiClientBase, type InitOverride } from '../runtime/apiClientBase';
import type { ApiConfiguration } from '../runtime/configuration';
import { JsonApiResponse } from '../runtime/jsonApiResponse';
import { buildRequestOptions, type OperationEntry, type ParamsOf } from '../runtime/operation';
import { operationTable, type OperationName } from './operationTable';

type Table = typeof operationTable;
export type GroupName = Table[OperationName]['group'];
export type OperationParams<Op extends OperationName> = ParamsOf<Table[Op]>;
type OperationResult<Op extends OperationName> = ModelOf<Table[Op]['model'] & ModelName>;

type OpsOf<G extends GroupName> = { [Op in OperationName]: Table[Op]['group'] extends G ? Op : never }[OperationName];
type HasRequired<Op extends OperationName> = true extends Table[Op]['params'][number][2] ? true : false;
type NoParams<Op extends OperationName> = Table[Op]['params'] extends readonly [] ? true : false;

// The service-root operations take only the override; the others a record, optional when nothing is required.
type RootOperation = 'info' | 'status';
type Call<Op extends OperationName, R> = Op extends RootOperation
  ? (initOverride?: InitOverride) => Promise<R>
  : HasRequired<Op> extends true
    ? (params: OperationParams<Op>, initOverride?: InitOverride) => Promise<R>
    : NoParams<Op> extends true
      ? (params?: Record<string, never>, initOverride?: InitOverride) => Promise<R>
      : (params?: OperationParams<Op>, initOverride?: InitOverride) => Promise<R>;

type GroupMethods<G extends GroupName> = {
  [Op in OpsOf<G>]: Call<Op, OperationResult<Op>>;
} & {
  [Op in OpsOf<G> as `${Op}Raw`]: Call<Op, JsonApiResponse<OperationResult<Op>>>;
};

const ROOT_OPERATIONS: readonly string[] = ['info', 'status'] satisfies RootOperation[];

export type ApiGroup<G extends GroupName> = ApiClientBase & GroupMethods<G>;
type ApiGroupClass<G extends GroupName> = new (configuration?: ApiConfiguration) => ApiGroup<G>;

function defineApiGroup<G extends GroupName>(group: G): ApiGroupClass<G> {
  class Group extends ApiClientBase {}
  for (const [operation, entry] of Object.entries(operationTable) as [string, OperationEntry][]) {
    if (entry.group !== group) continue;
    const takesRecord = !ROOT_OPERATIONS.includes(operation);
    const raw = async function (this: Group, ...args: unknown[]) {
      const [params, initOverride] = takesRecord ? args : [undefined, args[0]];
      const options = buildRequestOptions(operation, entry, params as Record<string, unknown> | undefined);
      const response = await this.request(options, initOverride as InitOverride | undefined);
      return new JsonApiResponse(response, (json) => convertModel(entry.model as ModelName, json));
    };
    Object.defineProperty(Group.prototype, `${operation}Raw`, { value: raw, writable: true, configurable: true });
    Object.defineProperty(Group.prototype, operation, {
      value: async function (this: Group, ...args: unknown[]) {
        return (await raw.apply(this, args)).value();
      },
      writable: true,
      configurable: true,
    });
  }
  Object.defineProperty(Group, 'name', { value: group[0].toUpperCase() + group.slice(1) });
  // The operations are defined on the prototype at run time, from the table the type is read from.
  return Group as unknown as ApiGroupClass<G>;
}

export const AccountApi = defineApiGroup('accountApi');
export type AccountApi = ApiGroup<'accountApi'>;
export const AnnouncementApi = defineApiGroup('announcementApi');
export type AnnouncementApi = ApiGroup<'announcementApi'>;
export const BridgeApi = defineApiGroup('bridgeApi');
export type BridgeApi = ApiGroup<'bridgeApi'>;
export const CandlesticksApi = defineApiGroup('candlesticksApi');
export type CandlesticksApi = ApiGroup<'candlesticksApi'>;
export const FundingApi = defineApiGroup('fundingApi');
export type FundingApi = ApiGroup<'fundingApi'>;
export const GeoApi = defineApiGroup('geoApi');
export type GeoApi = ApiGroup<'geoApi'>;
export const InfoApi = defineApiGroup('infoApi');
export type InfoApi = ApiGroup<'infoApi'>;
export const NotificationApi = defineApiGroup('notificationApi');
export type NotificationApi = ApiGroup<'notificationApi'>;
export const OrderApi = defineApiGroup('orderApi');
export type OrderApi = ApiGroup<'orderApi'>;
export const ReferralApi = defineApiGroup('referralApi');
export type ReferralApi = ApiGroup<'referralApi'>;
export const RootApi = defineApiGroup('rootApi');
export type RootApi = ApiGroup<'rootApi'>;
export const TokenlistApi = defineApiGroup('tokenlistApi');
export type TokenlistApi = ApiGroup<'tokenlistApi'>;
export const TransactionApi = defineApiGroup('transactionApi');
export type TransactionApi = ApiGroup<'transactionApi'>;
