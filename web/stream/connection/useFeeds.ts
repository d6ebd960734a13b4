// The hooks by which a screen holds a feed of the stream for as long as it is mounted.
import { useEffect } from 'react';
import { useStreamStore } from './streamStore';

const actions = () => useStreamStore.getState().actions;

/** The market's trades and book; every screen that shows the market holds them. */
export function useMarketFeed(marketId: number | null | undefined): void {
  useEffect(() => {
    if (marketId === null || marketId === undefined || marketId < 0) return;
    actions().subscribeMarket(marketId);
    return () => actions().unsubscribeMarket(marketId);
  }, [marketId]);
}

/** The shared live-candle channel, held while a chart exists. */
export function useCandleFeed(active: boolean): void {
  useEffect(() => {
    if (!active) return;
    actions().subscribeCandle();
    return () => actions().unsubscribeCandle();
  }, [active]);
}

export function usePublicPoolFeed(pool: number | null | undefined, skipTrades = false): void {
  useEffect(() => {
    if (pool === null || pool === undefined) return;
    actions().subscribePublicPool(pool, { skipTrades });
    return () => actions().unsubscribePublicPool(pool, { skipTrades });
  }, [pool, skipTrades]);
}

export function useStakingPoolFeed(pool: number | null | undefined): void {
  useEffect(() => {
    if (pool === null || pool === undefined) return;
    actions().subscribeStakingPool(pool);
    return () => actions().unsubscribeStakingPool(pool);
  }, [pool]);
}
