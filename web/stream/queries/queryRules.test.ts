import { describe, expect, it } from 'vitest';
import { ResponseError } from '../../api/runtime/errors';
import { CodedError } from '../../trading/orderModel/enums';
import { retryExceptCodes, retryUnlessBadRequest, toCodedError } from './queryRules';

const failed = (status: number) => ({ state: { status: 'error', error: new ResponseError(new Response('{}', { status })) } }) as never;

describe('query retry rules', () => {
  it.each([
    [400, false],
    [500, 5_000],
  ])('an account query that failed with %i refreshes after %s', (status, interval) => {
    expect(retryUnlessBadRequest(failed(status))).toBe(interval);
  });

  it('stops on a successful account query', () => {
    expect(retryUnlessBadRequest({ state: { status: 'success', error: null } } as never)).toBe(false);
  });

  it('retries pool queries up to 8 failures except for the listed codes', async () => {
    const retry = retryExceptCodes([21102, 29404]);
    const refused = await toCodedError(new ResponseError(new Response('{"code":21102,"message":"no pool"}', { status: 400 })));
    expect(refused).toEqual(new CodedError('no pool', 21102));
    expect([retry(0, refused), retry(3, new CodedError('x', 1)), retry(8, new Error('net'))]).toEqual([false, true, false]);
  });
});
