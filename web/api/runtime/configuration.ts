// The shared client configuration and the middleware contract.
import { encodeQuery, type Query } from './queryString';

export type FetchApi = (url: string, init: RequestInit) => Promise<Response>;

export interface RequestContext {
  /** The whole pipeline of the calling client, for nested requests. */
  fetch: FetchApi;
  url: string;
  init: RequestInit;
}

export interface ResponseContext extends RequestContext {
  /** A copy: the hook may read its body. */
  response: Response;
}

interface ErrorContext extends RequestContext {
  error: unknown;
  /** A copy of the response an earlier hook supplied, if any. */
  response?: Response;
}

export interface FetchParams {
  url: string;
  init: RequestInit;
}

export interface Middleware {
  pre?(context: RequestContext): Promise<FetchParams | void>;
  onError?(context: ErrorContext): Promise<Response | void>;
  post?(context: ResponseContext): Promise<Response | void>;
}

export interface ConfigurationParameters {
  basePath?: string;
  fetchApi?: FetchApi;
  middleware?: Middleware[];
  queryParamsStringify?: (query: Query) => string;
  headers?: Record<string, string>;
  credentials?: RequestCredentials;
}

/** The exchange origin is a build setting; without one, calls go to the page's own origin. */
export const BASE_PATH = (import.meta.env.VITE_EXCHANGE_ORIGIN ?? '').replace(/\/+$/, '');

export class ApiConfiguration {
  constructor(private parameters: ConfigurationParameters = {}) {}

  /** Replaces the whole content; every client built on this configuration sees it at its next call. */
  set config(parameters: ConfigurationParameters) {
    this.parameters = parameters;
  }

  get basePath(): string {
    return this.parameters.basePath ?? BASE_PATH;
  }

  get fetchApi(): FetchApi | undefined {
    return this.parameters.fetchApi;
  }

  get middleware(): Middleware[] {
    return this.parameters.middleware ?? [];
  }

  get queryParamsStringify(): (query: Query) => string {
    return this.parameters.queryParamsStringify ?? encodeQuery;
  }

  get headers(): Record<string, string> | undefined {
    return this.parameters.headers;
  }

  get credentials(): RequestCredentials | undefined {
    return this.parameters.credentials;
  }
}

export const DefaultConfig = new ApiConfiguration();
