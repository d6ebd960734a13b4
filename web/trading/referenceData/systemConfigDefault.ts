/** What the store holds until the exchange's system configuration arrives. */
export const DEFAULT_SYSTEM_CONFIG = {
  code: 200,
  liquidity_pool_index: 281474976710654,
  staking_pool_index: 281474976624800,
  funding_fee_rebate_account_index: 713888,
  market_maker_incentive_account_index: 723106,
  liquidity_pool_cooldown_period: 300000,
  staking_pool_lockup_period: 259200000,
  max_integrator_spot_taker_fee: 10000,
  max_integrator_spot_maker_fee: 10000,
  max_integrator_perps_taker_fee: 1000,
  max_integrator_perps_maker_fee: 1000,
};
