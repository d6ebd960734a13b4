// The three ways a call fails, each recognisable by its `name`.

export class RequiredError extends Error {
  override name = 'RequiredError' as const;

  constructor(
    public readonly field: string,
    operation: string,
  ) {
    super(`Required parameter "${field}" was null or undefined when calling ${operation}().`);
  }
}

export class FetchError extends Error {
  override name = 'FetchError' as const;

  constructor(public override readonly cause: Error) {
    super('The request failed and the interceptors did not return an alternative response');
  }
}

export class ResponseError extends Error {
  override name = 'ResponseError' as const;

  constructor(public readonly response: Response) {
    super('Response returned an error code');
  }
}

export interface ErrorBody {
  code: number;
  message?: string;
}

const isResponseError = (error: unknown): error is ResponseError =>
  error instanceof ResponseError ||
  (error instanceof Error && error.name === 'ResponseError' && (error as ResponseError).response instanceof Response);

/**
 * The exchange's {code, message} body of a refused call. Any other failure is passed on.
 * Reads a copy, so several callers may ask for the body of the same error.
 */
export async function readErrorBody(error: unknown): Promise<ErrorBody> {
  if (!isResponseError(error)) {
    console.error('Unknown codegen error', error);
    throw error;
  }
  // A body that is no {code, message} object (a proxy's page, JSON null) passes the failure on too.
  let body: unknown;
  try {
    body = await error.response.clone().json();
  } catch {
    throw error;
  }
  if (!body || typeof body !== 'object') throw error;
  return body as ErrorBody;
}
