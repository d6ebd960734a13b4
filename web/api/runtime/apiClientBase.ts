// The request pipeline every API group shares: build the call, run the middleware around the
// transport, and fail on a non-2xx status.
import {
  ApiConfiguration,
  DefaultConfig,
  type FetchApi,
  type FetchParams,
  type Middleware,
  type RequestContext,
  type ResponseContext,
} from './configuration';
import { FetchError, ResponseError } from './errors';
import type { Query } from './queryString';

export interface RequestOptions {
  path: string;
  method: 'GET' | 'POST';
  headers: Record<string, string | undefined>;
  query?: Query;
  body?: BodyInit;
}

export type InitOverride = RequestInit | ((args: { init: RequestInit; context: RequestOptions }) => RequestInit | Promise<RequestInit>);

// type/subtype with an optional "+json" suffix family, then optional parameters.
const JSON_MIME = /^(application\/json|[^;/ \t]+\/[^;/ \t]+[+]json)[ \t]*(;.*)?$/i;

const passesUnchanged = (body: unknown) =>
  (typeof FormData !== 'undefined' && body instanceof FormData) ||
  body instanceof URLSearchParams ||
  (typeof Blob !== 'undefined' && body instanceof Blob);

export class ApiClientBase {
  protected middleware: Middleware[];

  constructor(protected readonly configuration: ApiConfiguration = DefaultConfig) {
    this.middleware = configuration.middleware;
  }

  withMiddleware<T extends ApiClientBase>(this: T, ...middlewares: Array<Middleware | Middleware[]>): T {
    const next = this.clone();
    next.middleware = next.middleware.concat(...middlewares);
    return next;
  }

  withPreMiddleware<T extends ApiClientBase>(this: T, ...pres: Array<NonNullable<Middleware['pre']>>): T {
    return this.withMiddleware(...pres.map((pre) => ({ pre })));
  }

  withPostMiddleware<T extends ApiClientBase>(this: T, ...posts: Array<NonNullable<Middleware['post']>>): T {
    return this.withMiddleware(...posts.map((post) => ({ post })));
  }

  clone<T extends ApiClientBase>(this: T): T {
    const Class = this.constructor as new (configuration: ApiConfiguration) => T;
    const next = new Class(this.configuration);
    next.middleware = this.middleware.slice();
    return next;
  }

  isJsonMime(mime: string | null | undefined): boolean {
    return mime ? JSON_MIME.test(mime) : false;
  }

  async request(context: RequestOptions, initOverride?: InitOverride): Promise<Response> {
    const { url, init } = await this.createFetchParams(context, initOverride);
    const response = await this.fetchApi(url, init);
    if (response.status >= 200 && response.status < 300) return response;
    throw new ResponseError(response);
  }

  private async createFetchParams(context: RequestOptions, initOverride?: InitOverride): Promise<FetchParams> {
    let url = this.configuration.basePath + context.path;
    if (context.query && Object.keys(context.query).length > 0) {
      url += '?' + this.configuration.queryParamsStringify(context.query);
    }

    const headers: Record<string, string> = {};
    for (const [name, value] of Object.entries({ ...this.configuration.headers, ...context.headers })) {
      if (value !== undefined) headers[name] = value;
    }

    const built: RequestInit = {
      method: context.method,
      headers,
      body: context.body,
      credentials: this.configuration.credentials,
    };
    const override = typeof initOverride === 'function' ? await initOverride({ init: built, context }) : initOverride;
    const init: RequestInit = { ...built, ...override };

    const contentType = new Headers(init.headers).get('Content-Type');
    if (init.body != null && !passesUnchanged(init.body) && this.isJsonMime(contentType)) {
      init.body = JSON.stringify(init.body);
    }
    return { url, init };
  }

  /** The whole pipeline; also handed to the hooks for nested requests. */
  private fetchApi: FetchApi = async (url, init) => {
    let params: FetchParams = { url, init };
    for (const middleware of this.middleware) {
      if (middleware.pre) {
        const context: RequestContext = { fetch: this.fetchApi, ...params };
        params = (await middleware.pre(context)) || params;
      }
    }

    let response: Response | undefined;
    try {
      const transport = this.configuration.fetchApi ?? ((url: string, init: RequestInit) => globalThis.fetch(url, init));
      response = await transport(params.url, params.init);
    } catch (error) {
      for (const middleware of this.middleware) {
        if (middleware.onError) {
          response =
            (await middleware.onError({
              fetch: this.fetchApi,
              ...params,
              error,
              response: response ? response.clone() : undefined,
            })) || response;
        }
      }
      if (response === undefined) {
        if (error instanceof Error) throw new FetchError(error);
        throw error;
      }
    }

    for (const middleware of this.middleware) {
      if (middleware.post) {
        const context: ResponseContext = { fetch: this.fetchApi, ...params, response: response.clone() };
        response = (await middleware.post(context)) || response;
      }
    }
    return response;
  };
}
