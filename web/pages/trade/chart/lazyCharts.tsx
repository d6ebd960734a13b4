import { lazy } from 'react';

// The chart library arrives in its own chunk, after the rest of the trade screen has drawn.
export const DepthChart = lazy(() => import('./DepthChart').then((m) => ({ default: m.DepthChart })));
export const FundingPanel = lazy(() => import('./FundingPanel').then((m) => ({ default: m.FundingPanel })));
export const KlineChart = lazy(() => import('../kline/KlineChart').then((m) => ({ default: m.KlineChart })));
