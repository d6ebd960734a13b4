// Transfer records to rows: who sent to whom, and the type text of the transfer.
import type { ExchangeRecord } from '../../../core/store/types';

export const TRANSFER_GROUPS = {
  mint: ['L2MintSharesInflow', 'L2MintSharesOutflow'],
  stake: ['L2StakeAssetInflow', 'L2StakeAssetOutflow'],
  unstake: ['L2UnstakeAssetInflow', 'L2UnstakeAssetOutflow', 'L1UnstakeAssetInflow', 'L1UnstakeAssetOutflow'],
  burn: ['L2BurnSharesInflow', 'L2BurnSharesOutflow', 'L1BurnSharesInflow', 'L1BurnSharesOutflow'],
  forceBurn: ['L2ForceBurnSharesInflow', 'L2ForceBurnSharesOutflow'],
  create: ['L2CreatePublicPoolInflow', 'L2CreatePublicPoolOutflow', 'L2CreateStakingPoolInflow', 'L2CreateStakingPoolOutflow'],
} as const;
const groupOf = (type: string) =>
  (Object.entries(TRANSFER_GROUPS) as [keyof typeof TRANSFER_GROUPS, readonly string[]][]).find(([, types]) => types.includes(type))?.[0];

export function transferTypeText(transfer: ExchangeRecord, t: (k: string) => string, airdropSender = ''): string {
  const type = String(transfer.type);
  if (type === 'L2TransferInflow')
    return t(airdropSender && String(transfer.from_l1_address ?? '').toLowerCase() === airdropSender.toLowerCase() ? 'airdrop' : 'incoming_transfer');
  if (type === 'L2TransferOutflow') return t('outgoing_transfer');
  if (type === 'L2SelfTransfer') return transfer.from_route === 'spot' ? `${t('spot')} → ${t('perps')}` : `${t('perps')} → ${t('spot')}`;
  const group = groupOf(type);
  const keys = { mint: 'public_pool_mint', burn: 'public_pool_burn', forceBurn: 'public_pool_force_burn', stake: 'stake', unstake: 'unstake', create: 'public_pool_create' };
  return group ? t(keys[group]) : type;
}

/** Sender and receiver, turned round where the record names them from the pool's side. */
export function transferParties(transfer: ExchangeRecord, poolOwnView: boolean) {
  const group = groupOf(String(transfer.type));
  const swap = poolOwnView ? group === 'mint' || group === 'stake' || group === 'create' : group === 'burn' || group === 'unstake' || group === 'forceBurn';
  const from = { index: Number(transfer.from_account_index), address: String(transfer.from_l1_address ?? '') };
  const to = { index: Number(transfer.to_account_index), address: String(transfer.to_l1_address ?? '') };
  return swap ? { from: to, to: from } : { from, to };
}

/** A fee shown with the decimals it has: a sub-unit fee is not cut to "0". */
export const transferFeeText = (fee: number) => (fee > 0 ? `${fee.toLocaleString('en-US', { maximumFractionDigits: 6 })} USDC` : '-');
