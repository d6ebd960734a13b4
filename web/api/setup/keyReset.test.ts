// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { queryClient } from '../../core/queryClient';
import { readStoredSignature, writeStoredSignature } from '../../core/storage';
import { ResponseError } from '../runtime/errors';
import { apiConfiguration, exchangeRequestMiddleware, exchangeResponseMiddleware, transactionApi } from './clients';

it('a refused signature forgets that account key only; the other accounts keep theirs', async () => {
  await writeStoredSignature({ '12': { pk: 'pk12', seed: 'seed12' }, '13': { pk: 'pk13', seed: 'seed13' } });
  queryClient.setQueryData(['isRegistered', 12], true);
  queryClient.setQueryData(['somethingElse'], 1);
  apiConfiguration.config = {
    basePath: 'https://exchange.test',
    middleware: [exchangeRequestMiddleware, exchangeResponseMiddleware],
    fetchApi: async () => Response.json({ code: 29500, message: 'invalid signature' }, { status: 400 }),
  };

  const error = await transactionApi
    .sendTx({ tx_type: 14, tx_info: JSON.stringify({ AccountIndex: 12, ApiKeyIndex: 0 }) })
    .catch((e: unknown) => e);

  expect(error).toBeInstanceOf(ResponseError);
  expect(await readStoredSignature()).toEqual({ found: true, value: { '13': { pk: 'pk13', seed: 'seed13' } } });
  expect(queryClient.getQueryData(['isRegistered', 12])).toBeUndefined();
  expect(queryClient.getQueryData(['somethingElse'])).toBe(1);
});
