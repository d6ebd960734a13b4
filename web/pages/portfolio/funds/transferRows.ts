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
    return t(
      airdropSender && String(transfer.from_l1_address ?? '').toLowerCase() === airdropSender.toLowerCase()
        ? 'airdrop'
        : 'incoming_transfer',
    );
  if (type === 'L2TransferOutflow') return t('outgoing_transfer');
  if (type === 'L2SelfTransfer') return transfer.from_route === 'spot' ? `${t('spot')} → ${t('perps')}` : `${t('perps')} → ${t('spot')}`;
  const group = groupOf(type);
  const keys = {
    mint: 'public_pool_mint',
    burn: 'public_pool_burn',
    forceBurn: 'public_pool_force_burn',
    stake: 'stake',
    unstake: 'unstake',
    create: 'public_pool_create',
  };
  return group ? t(keys[group]) : type;
}

/** Sender and receiver, turned round where the record names them from the pool's side. */
export function transferParties(transfer: ExchangeRecord, poolOwnView: boolean) {
  const group = groupOf(String(transfer.type));
  const swap = poolOwnView
    ? group === 'mint' || group === 'stake' || group === 'create'
    : group === 'burn' || group === 'unstake' || group === 'forceBurn';
  const from = { index: Number(transfer.from_account_index), address: String(transfer.from_l1_address ?? '') };
  const to = { index: Number(transfer.to_account_index), address: String(transfer.to_l1_address ?? '') };
  return swap ? { from: to, to: from } : { from, to };
}

/** A fee shown with the decimals it has: a sub-unit fee is not cut to "0". */
export const transferFeeText = (fee: number) => (fee > 0 ? `${fee.toLocaleString('en-US', { maximumFractionDigits: 6 })} USDC` : '-');

export interface LabelContext {
  t: (k: string) => string;
  mainAccountIndex: number | undefined;
  /** Account metadata by index: a named account is a sub-account. */
  metadata: Readonly<Record<string, { name?: unknown }>> | undefined;
  poolNames: Readonly<Record<string, string>>;
  rebateAccountIndex: number | undefined;
  incentiveAccountIndex: number | undefined;
}

const POOL_KIND: Partial<Record<string, 'Public' | 'Staking'>> = {
  mint: 'Public',
  burn: 'Public',
  forceBurn: 'Public',
  create: 'Public',
  stake: 'Staking',
  unstake: 'Staking',
};

/** Who sent and who received, as the table names them. */
export function transferLabels(transfer: ExchangeRecord, poolOwnView: boolean, ctx: LabelContext): { from: string; to: string } {
  const group = groupOf(String(transfer.type));
  const { from, to } = transferParties(transfer, poolOwnView);
  const user = (p: { index: number; address: string }) => {
    if (p.index === ctx.mainAccountIndex) return ctx.t('main_account');
    const name = ctx.metadata?.[String(p.index)]?.name;
    return name ? `${String(name)} (${ctx.t('sub_account')})` : p.address;
  };
  const kind = group ? POOL_KIND[group] : undefined;
  const pool = (p: { index: number }) => `${ctx.poolNames[String(p.index)] ?? p.index} (${kind}) Pool`;
  const toPool = group === 'mint' || group === 'stake' || group === 'create';
  const fromPool = group === 'burn' || group === 'unstake' || group === 'forceBurn';
  let fromLabel = fromPool ? pool(from) : user(from);
  const toLabel = toPool ? pool(to) : user(to);
  const sender = Number(transfer.from_account_index);
  if (ctx.rebateAccountIndex !== undefined && sender === ctx.rebateAccountIndex) fromLabel = 'Quorlin Rebates Fund';
  else if (ctx.incentiveAccountIndex !== undefined && sender === ctx.incentiveAccountIndex) fromLabel = 'Liquidity Partner Program';
  return { from: fromLabel, to: toLabel };
}
