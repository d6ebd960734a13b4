// The layer-1 operations over the main contract and the tokens. Each resolves its clients first;
// every write is estimated (simulated) before the wallet is asked, so a call that would revert
// fails with its decoded error and no signature prompt.
import type { Abi, Account, Chain, PublicClient, Transport, WalletClient } from 'viem';
import type { AssetDetail } from '../../../trading/referenceData/types';
import { toBaseUnits, fromBaseUnits } from './amounts';
import { approvalFor, depositRoute, NATIVE_SYMBOL } from './depositPlan';
import { erc20Abi } from './erc20Abi';
import { l1ChainIdOf, type L1ContractAddresses } from './l1Addresses';
import { mainContractAbi } from './mainContractAbi';
import { MAIN_CONTRACT_READERS } from './mainContractReaders';

type Hex = `0x${string}`;
export type L1WalletClient = WalletClient<Transport, Chain, Account>;

export interface L1FundsContext {
  addresses: L1ContractAddresses | null;
  wallet: Hex | undefined;
  accountIndex: number | null;
  assets: Record<number, AssetDetail>;
  getClients(chainId: string): Promise<{ publicClient: PublicClient; walletClient: L1WalletClient }>;
  /** Reads of the main contract on the layer-1 chain, whatever chain the wallet is on. */
  readClient(): PublicClient;
  waitTx(hash: Hex): Promise<{ status: 'success' | 'reverted'; transactionHash: Hex }>;
}

const USDC_DECIMALS = 6;
// Reads go by a name given at run time, so they see the contract's interface at large, not its
// typed functions one by one.
const MAIN_ABI: Abi = mainContractAbi;

export function createL1Funds(ctx: L1FundsContext) {
  const chainId = l1ChainIdOf(ctx.addresses);

  async function clients() {
    if (!ctx.addresses) throw new Error('No l1 addresses');
    if (!ctx.addresses.network) throw new Error('No l1 network');
    const resolved = await ctx.getClients(String(chainId));
    if (!resolved.publicClient) throw new Error('No public client available');
    if (!resolved.walletClient) throw new Error('No wallet client available for signed transactions');
    return { ...resolved, addresses: ctx.addresses };
  }

  async function write(address: Hex, abi: Abi, functionName: string, args: readonly unknown[], value?: bigint): Promise<Hex> {
    const { publicClient, walletClient } = await clients();
    const { request } = await publicClient.simulateContract({
      address,
      abi,
      functionName,
      args,
      value,
      account: walletClient.account,
      chain: walletClient.chain,
    });
    return walletClient.writeContract(request);
  }

  const writeMain = async (functionName: string, args: readonly unknown[], value?: bigint) =>
    write((await clients()).addresses.zk, mainContractAbi, functionName, args, value);

  async function readMain<T>(functionName: string, args: readonly unknown[] = []): Promise<T> {
    if (!ctx.addresses) throw new Error('No l1 addresses');
    return ctx.readClient().readContract({ address: ctx.addresses.zk, abi: MAIN_ABI, functionName, args }) as Promise<T>;
  }

  const assetById = (assetId: number) => ctx.assets[assetId];
  const walletAddress = () => {
    if (!ctx.wallet) throw new Error('No wallet connected');
    return ctx.wallet;
  };

  const readers = Object.fromEntries(
    Object.entries(MAIN_CONTRACT_READERS).map(([reader, name]) => [reader, () => readMain<unknown>(name)]),
  ) as Record<keyof typeof MAIN_CONTRACT_READERS, () => Promise<unknown>>;

  return {
    chainId,
    ...readers,
    insuranceFundOperatorAccountIndex: async () => 1,
    treasuryAccountIndex: async () => 0,
    stateRootUpdates: (index: bigint) => readMain<Hex>('stateRootUpdates', [index]),
    storedBatchHashes: (index: bigint) => readMain<Hex>('storedBatchHashes', [index]),
    addressToAccountIndex: (address: Hex) => readMain<number>('addressToAccountIndex', [address]),

    async getPendingBalance(assetId: number): Promise<string> {
      const decimals = assetById(assetId)?.decimals ?? USDC_DECIMALS;
      const units = await readMain<bigint>('getPendingBalance', [walletAddress(), assetId]);
      return fromBaseUnits(units, decimals, decimals);
    },

    /** Approval when needed (exactly the amount), then the contract deposit; resolves to its hash. */
    async deposit(amount: string, symbol: string, routeType?: number): Promise<Hex> {
      const asset = Object.values(ctx.assets).find((a) => a.symbol === symbol);
      if (!asset) throw new Error('Asset not found');
      const route = depositRoute(symbol, routeType);
      const units = toBaseUnits(amount, asset.l1_decimals);
      const { publicClient, walletClient, addresses } = await clients();
      const owner = walletClient.account.address;
      const args = [owner, asset.asset_id, route, units] as const;
      if (symbol === NATIVE_SYMBOL) return writeMain('deposit', args, units);
      // Only USDC may fall back to the configured token: any other asset without its own address
      // would approve and pull USDC in that asset's units.
      if (!/^0x[0-9a-fA-F]{40}$/.test(asset.l1_address) && symbol !== 'USDC') throw new Error(`No token address for ${symbol}`);
      const token = (/^0x[0-9a-fA-F]{40}$/.test(asset.l1_address) ? asset.l1_address : addresses.usdc) as Hex;
      const allowance = await publicClient.readContract({
        address: token,
        abi: erc20Abi,
        functionName: 'allowance',
        args: [owner, addresses.zk],
      });
      const approval = approvalFor(symbol, allowance, units);
      if (approval !== null) {
        const hash = await write(token, erc20Abi, 'approve', [addresses.zk, approval]);
        const receipt = await ctx.waitTx(hash);
        if (receipt.status === 'reverted') throw new Error('Approve failed');
      }
      return writeMain('deposit', args);
    },

    /** The contract's forced withdrawal, from the current account unless the console names another. */
    async withdraw(amount: string, assetId: number, routeType: number, accountIndex = ctx.accountIndex): Promise<Hex> {
      if (!accountIndex) throw new Error('No user account index');
      const asset = assetById(assetId);
      if (!asset) throw new Error(`Asset with id ${assetId} not found`);
      return writeMain('withdraw', [accountIndex, assetId, routeType, toBaseUnits(amount, asset.decimals)]);
    },

    async withdrawPendingBalance(amount: string, assetId: number, owner?: Hex): Promise<Hex> {
      const decimals = assetById(assetId)?.decimals ?? USDC_DECIMALS;
      return writeMain('withdrawPendingBalance', [owner ?? walletAddress(), assetId, toBaseUnits(amount, decimals)]);
    },

    changePubKey: (p: { accountIndex: number; apiKeyIndex: number; pubKey: Hex }) =>
      writeMain('changePubKey', [p.accountIndex, p.apiKeyIndex, p.pubKey]),

    createOrder: (p: { accountIndex: number; marketIndex: number; baseAmount: number; price: number; isAsk: number; orderType: number }) =>
      writeMain('createOrder', [p.accountIndex, p.marketIndex, p.baseAmount, p.price, p.isAsk, p.orderType]),

    cancelAllOrders: (accountIndex: number) => writeMain('cancelAllOrders', [accountIndex]),

    burnShares: (p: { accountIndex: number; publicPoolIndex: number; shareAmount: string }) =>
      writeMain('burnShares', [p.accountIndex, p.publicPoolIndex, toBaseUnits(p.shareAmount, 0)]),

    transferERC20: (p: { token: Hex; to: Hex; amount: string; maxAmount: string }) =>
      writeMain('transferERC20', [p.token, p.to, toBaseUnits(p.amount, 0), toBaseUnits(p.maxAmount, 0)]),
  };
}

export type L1Funds = ReturnType<typeof createL1Funds>;
