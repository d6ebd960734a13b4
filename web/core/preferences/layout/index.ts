export { perpsInfoItems, spotInfoItems } from './layoutSchema';
export { useLayoutPreference, useLayoutStore } from './layoutStore';
export { cloneTradeLayouts } from './tradeLayouts';
