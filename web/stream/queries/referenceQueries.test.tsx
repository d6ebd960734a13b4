// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { useAppStore } from '../../core/store';
import { requestReferenceData, useSyncOrderBookMetas, useSyncTokens } from './referenceQueries';
import type { TokenInfo } from '../../trading/referenceData/types';

const token = (symbol: string) => ({ symbol }) as TokenInfo;

const appInitial = useAppStore.getState();
const wrapper = ({ children }: { children: ReactNode }) =>
  createElement(QueryClientProvider, { client: new QueryClient({ defaultOptions: { queries: { retry: false } } }) }, children);

afterEach(() => {
  apiRegistry.tokenlistApi = null as never;
  apiRegistry.orderApi = null as never;
  apiRegistry.infoApi = null as never;
  useAppStore.setState(appInitial, true);
});

describe('token list copy', () => {
  it.each([
    ['an empty list leaves the store alone', [], ['OLD']],
    ['a list replaces it', [token('NEW')], ['NEW']],
  ])('%s', async (_, tokens, symbols) => {
    useAppStore.setState({ tokens: [token('OLD')] });
    let answered = false;
    apiRegistry.tokenlistApi = { tokenlist: async () => ((answered = true), { tokens }) } as never;
    renderHook(() => useSyncTokens(), { wrapper });
    await waitFor(() => expect(answered).toBe(true));
    await new Promise((r) => setTimeout(r, 10));
    expect(
      useAppStore
        .getState()
        .tokens.map((t) => t.symbol)
        .slice(0, symbols.length),
    ).toEqual(symbols);
  });
});

describe('reference data asked for at start-up', () => {
  it('sends each request once, and the hooks copy the answer into the store without asking again', async () => {
    const asked: string[] = [];
    const answer = (name: string, body: unknown) => async () => (asked.push(name), body);
    apiRegistry.tokenlistApi = { tokenlist: answer('tokenlist', { tokens: [token('NEW')] }) } as never;
    apiRegistry.orderApi = {
      orderBookDetails: answer('orderBookDetails', { order_book_details: [{ market_id: 0, symbol: 'ETH' }], spot_order_book_details: [] }),
      assetDetails: answer('assetDetails', { asset_details: [] }),
    } as never;
    apiRegistry.infoApi = { systemConfig: answer('systemConfig', {}), layer1BasicInfo: answer('layer1BasicInfo', {}) } as never;
    const client = new QueryClient({ defaultOptions: { queries: { retry: false, refetchOnMount: false } } });
    requestReferenceData(client);
    expect([...asked].sort()).toEqual(['assetDetails', 'layer1BasicInfo', 'orderBookDetails', 'systemConfig', 'tokenlist']);
    renderHook(() => useSyncOrderBookMetas(), {
      wrapper: ({ children }: { children: ReactNode }) => createElement(QueryClientProvider, { client }, children),
    });
    await waitFor(() => expect(useAppStore.getState().perpsOrderBookMetas['0']?.symbol).toBe('ETH'));
    expect(asked.filter((n) => n === 'orderBookDetails')).toHaveLength(1);
  });
});
