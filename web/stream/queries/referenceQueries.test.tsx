// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { useAppStore } from '../../core/store';
import { useSyncTokens } from './referenceQueries';
import type { TokenInfo } from '../../trading/referenceData/types';

const token = (symbol: string) => ({ symbol }) as TokenInfo;

const appInitial = useAppStore.getState();
const wrapper = ({ children }: { children: ReactNode }) =>
  createElement(QueryClientProvider, { client: new QueryClient({ defaultOptions: { queries: { retry: false } } }) }, children);

afterEach(() => {
  apiRegistry.tokenlistApi = null as never;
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
