// The seven groups of the explorer service's twelve GET operations, on the shared request runtime.
import { ApiClientBase, type InitOverride, type RequestOptions } from '../runtime/apiClientBase';
import { RequiredError } from '../runtime/errors';
import { JsonApiResponse } from '../runtime/jsonApiResponse';
import type { Query } from '../runtime/queryString';
import type * as M from './models';
import { convertList, convertModel } from './schema';
import type { ExplorerPubdataType } from './values';

type Present<T> = T | null | undefined;

interface OperationEntry {
  path: string;
  /** [name, required]: path parameters are the names in braces. */
  params: ReadonlyArray<readonly [string, boolean]>;
  model: string;
  list?: boolean;
  /** Sent as one value joined with ",". */
  csv?: string;
}

function buildRequest(operation: string, entry: OperationEntry, params: Record<string, unknown> = {}): RequestOptions {
  for (const [name, required] of entry.params) {
    if (required && (params[name] === null || params[name] === undefined)) throw new RequiredError(name, operation);
  }
  let path = entry.path;
  const query: Query = {};
  for (const [name] of entry.params) {
    const value = params[name];
    if (path.includes(`{${name}}`)) {
      path = path.replace(`{${name}}`, encodeURIComponent(String(value)));
    } else if (value !== null && value !== undefined) {
      query[name] = name === entry.csv && Array.isArray(value) ? value.join(',') : value;
    }
  }
  return { path, method: 'GET', headers: {}, query };
}

class ExplorerGroup extends ApiClientBase {
  protected async call<T>(
    operation: string,
    entry: OperationEntry,
    params: Record<string, unknown> | undefined,
    initOverride?: InitOverride,
  ): Promise<JsonApiResponse<T>> {
    const response = await this.request(buildRequest(operation, entry, params), initOverride);
    return new JsonApiResponse(response, (json) =>
      entry.list ? (convertList(entry.model, json) as T) : (convertModel(entry.model, json) as T),
    );
  }
}

const OPS = {
  accountsParamAssetsGet: { path: '/accounts/{param}/assets', params: [['param', true]], model: 'ExplorerAccountAssets' },
  accountsParamLogsGet: {
    path: '/accounts/{param}/logs',
    params: [
      ['param', true],
      ['pub_data_type', false],
      ['limit', true],
      ['offset', true],
    ],
    model: 'ExplorerLog',
    list: true,
    csv: 'pub_data_type',
  },
  accountsParamPositionsGet: { path: '/accounts/{param}/positions', params: [['param', true]], model: 'ExplorerAccountPositions' },
  batchesBatchIdGet: { path: '/batches/{batchId}', params: [['batchId', true]], model: 'ExplorerBatch' },
  batchesGet: { path: '/batches', params: [], model: 'ExplorerBatchSummary', list: true },
  blocksBlockIdGet: { path: '/blocks/{blockId}', params: [['blockId', true]], model: 'ExplorerBlock' },
  blocksGet: { path: '/blocks', params: [], model: 'ExplorerBlockListItem', list: true },
  logsHashGet: { path: '/logs/{hash}', params: [['hash', true]], model: 'ExplorerLogDetail' },
  marketsGet: { path: '/markets', params: [], model: 'ExplorerMarket', list: true },
  marketsSymbolLogsGet: {
    path: '/markets/{symbol}/logs',
    params: [
      ['symbol', true],
      ['limit', false],
      ['offset', false],
    ],
    model: 'ExplorerMarketLog',
    list: true,
  },
  searchGet: { path: '/search', params: [['q', true]], model: 'ExplorerSearchResult', list: true },
  totalGet: { path: '/total', params: [], model: 'ExplorerTotals' },
} satisfies Record<string, OperationEntry>;

type Param = string | number;

export class ExplorerAccountsApi extends ExplorerGroup {
  accountsParamAssetsGetRaw(p: { param: Present<Param> }, o?: InitOverride) {
    return this.call<M.ExplorerAccountAssets>('accountsParamAssetsGet', OPS.accountsParamAssetsGet, p, o);
  }
  async accountsParamAssetsGet(p: { param: Present<Param> }, o?: InitOverride) {
    return (await this.accountsParamAssetsGetRaw(p, o)).value();
  }
  accountsParamLogsGetRaw(
    p: { param: Present<Param>; pub_data_type?: Present<ExplorerPubdataType[]>; limit: Present<number>; offset: Present<number> },
    o?: InitOverride,
  ) {
    return this.call<M.ExplorerLog[]>('accountsParamLogsGet', OPS.accountsParamLogsGet, p, o);
  }
  async accountsParamLogsGet(p: Parameters<ExplorerAccountsApi['accountsParamLogsGetRaw']>[0], o?: InitOverride) {
    return (await this.accountsParamLogsGetRaw(p, o)).value();
  }
  accountsParamPositionsGetRaw(p: { param: Present<Param> }, o?: InitOverride) {
    return this.call<M.ExplorerAccountPositions>('accountsParamPositionsGet', OPS.accountsParamPositionsGet, p, o);
  }
  async accountsParamPositionsGet(p: { param: Present<Param> }, o?: InitOverride) {
    return (await this.accountsParamPositionsGetRaw(p, o)).value();
  }
}

export class ExplorerBatchesApi extends ExplorerGroup {
  batchesBatchIdGetRaw(p: { batchId: Present<number> }, o?: InitOverride) {
    return this.call<M.ExplorerBatch>('batchesBatchIdGet', OPS.batchesBatchIdGet, p, o);
  }
  async batchesBatchIdGet(p: { batchId: Present<number> }, o?: InitOverride) {
    return (await this.batchesBatchIdGetRaw(p, o)).value();
  }
  batchesGetRaw(o?: InitOverride) {
    return this.call<M.ExplorerBatchSummary[]>('batchesGet', OPS.batchesGet, undefined, o);
  }
  async batchesGet(o?: InitOverride) {
    return (await this.batchesGetRaw(o)).value();
  }
}

export class ExplorerBlocksApi extends ExplorerGroup {
  blocksBlockIdGetRaw(p: { blockId: Present<number> }, o?: InitOverride) {
    return this.call<M.ExplorerBlock>('blocksBlockIdGet', OPS.blocksBlockIdGet, p, o);
  }
  async blocksBlockIdGet(p: { blockId: Present<number> }, o?: InitOverride) {
    return (await this.blocksBlockIdGetRaw(p, o)).value();
  }
  blocksGetRaw(o?: InitOverride) {
    return this.call<M.ExplorerBlockListItem[]>('blocksGet', OPS.blocksGet, undefined, o);
  }
  async blocksGet(o?: InitOverride) {
    return (await this.blocksGetRaw(o)).value();
  }
}

export class ExplorerLogsApi extends ExplorerGroup {
  logsHashGetRaw(p: { hash: Present<string> }, o?: InitOverride) {
    return this.call<M.ExplorerLogDetail>('logsHashGet', OPS.logsHashGet, p, o);
  }
  async logsHashGet(p: { hash: Present<string> }, o?: InitOverride) {
    return (await this.logsHashGetRaw(p, o)).value();
  }
}

export class ExplorerMarketsApi extends ExplorerGroup {
  marketsGetRaw(o?: InitOverride) {
    return this.call<M.ExplorerMarket[]>('marketsGet', OPS.marketsGet, undefined, o);
  }
  async marketsGet(o?: InitOverride) {
    return (await this.marketsGetRaw(o)).value();
  }
  marketsSymbolLogsGetRaw(p: { symbol: Present<string>; limit?: Present<number>; offset?: Present<number> }, o?: InitOverride) {
    return this.call<M.ExplorerMarketLog[]>('marketsSymbolLogsGet', OPS.marketsSymbolLogsGet, p, o);
  }
  async marketsSymbolLogsGet(p: Parameters<ExplorerMarketsApi['marketsSymbolLogsGetRaw']>[0], o?: InitOverride) {
    return (await this.marketsSymbolLogsGetRaw(p, o)).value();
  }
}

export class ExplorerSearchApi extends ExplorerGroup {
  searchGetRaw(p: { q: Present<string> }, o?: InitOverride) {
    return this.call<M.ExplorerSearchResult[]>('searchGet', OPS.searchGet, p, o);
  }
  async searchGet(p: { q: Present<string> }, o?: InitOverride) {
    return (await this.searchGetRaw(p, o)).value();
  }
}

export class ExplorerTotalApi extends ExplorerGroup {
  totalGetRaw(o?: InitOverride) {
    return this.call<M.ExplorerTotals | null>('totalGet', OPS.totalGet, undefined, o);
  }
  async totalGet(o?: InitOverride) {
    return (await this.totalGetRaw(o)).value();
  }
}
