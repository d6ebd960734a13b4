// Settings of this deployment that the pool and VIP rules read. Filled by the start-up code.
export const poolSettings = {
  /** Pools of this Ethereum address count as run by the exchange. */
  exchangePoolOperatorAddress: '',
  /** Addresses that are VIP whatever their figures. */
  vipAllowList: [] as string[],
};

export function configurePoolSettings(next: Partial<typeof poolSettings>) {
  Object.assign(poolSettings, next);
}
