// The page's one last-bar table, shared by every chart of a multi-chart layout.
import type { LastBars } from './datafeed';

export const pageLastBars: LastBars = new Map();
