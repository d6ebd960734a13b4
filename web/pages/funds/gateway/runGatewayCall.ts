// Validation, dispatch and result text of one console card. The page hands in the contract
// operations and the wallet; everything here is plain so each rule can be checked alone.
import { isAddress } from 'viem';
import { toBaseUnits } from '../../../app/funds/contracts/amounts';
import type { L1Funds } from '../../../app/funds/contracts/l1Funds';
import { MAIN_CONTRACT_READERS } from '../../../app/funds/contracts/mainContractReaders';
import type { GatewayFunction } from './gatewayFunctions';

type Hex = `0x${string}`;
export type GatewayValues = Record<string, string>;
export const CUSTOM_TOKEN = 'custom';
export const USDC_ASSET = '3';
const CUSTOM_TOKEN_KEY = '_customTokenAddress';

/** The asset field of a deposit or withdrawal is only asked for on the spot route. */
export const assetHidden = (row: GatewayFunction, values: GatewayValues) =>
  (row.name === 'deposit' || row.name === 'withdraw') && values.RouteType !== '1';

/** Addresses are checked in full (40 hex digits, checksum when mixed case), not by length alone. */
const validAddress = (text: string) => isAddress(text.trim(), { strict: true });

export function validateInputs(row: GatewayFunction, values: GatewayValues): Record<string, string> {
  const errors: Record<string, string> = {};
  for (const input of row.inputs) {
    const value = (values[input.label] ?? '').trim();
    if (input.customComponent === 'assetSelect' && assetHidden(row, values)) continue;
    if (input.required && !value) errors[input.label] = `${input.label} is required`;
    else if (input.type === 'address' && value && !validAddress(value)) errors[input.label] = 'Invalid Ethereum address format';
    else if (input.integer && value && !/^\d+$/.test(value)) errors[input.label] = `${input.label} must be a whole number`;
  }
  if (row.name === 'rescueTokens' && values.Token === CUSTOM_TOKEN) {
    const custom = (values[CUSTOM_TOKEN_KEY] ?? '').trim();
    if (!custom) errors[CUSTOM_TOKEN_KEY] = 'Custom token address is required';
    else if (!/^0x[0-9a-fA-F]{40}$/.test(custom) || !validAddress(custom))
      errors[CUSTOM_TOKEN_KEY] = 'Invalid token address format (must be 0x followed by 40 hex characters)';
  }
  return errors;
}

export interface GatewayMarket {
  symbol: string;
  market_id: number;
  price_decimals: number;
  size_decimals: number;
}
export interface GatewayAsset {
  asset_id: number;
  symbol: string;
}

export interface GatewayDeps {
  funds: L1Funds;
  markets: Record<number, GatewayMarket>;
  assets: Record<number, GatewayAsset>;
  walletConnected: boolean;
  /** Moves the wallet to a chain when it is elsewhere. */
  ensureChain(chainId: number): Promise<void>;
  rescue(p: { zkquorlinRecipient: Hex; chainId: number; tokenAddress: Hex }): Promise<Hex>;
  /** A new key registered through the contract; answers "Success". */
  changePubKey(): Promise<string>;
  sleep(ms: number): Promise<void>;
}

const READER_BY_NAME = Object.fromEntries(Object.entries(MAIN_CONTRACT_READERS).map(([reader, name]) => [name, reader])) as Record<
  string,
  keyof typeof MAIN_CONTRACT_READERS
>;

const integer = (text: string, decimals = 0) => Number(toBaseUnits(text, decimals));

export async function executeMethod(row: GatewayFunction, values: GatewayValues, deps: GatewayDeps): Promise<unknown> {
  const { funds } = deps;
  const v = (label: string) => (values[label] ?? '').trim();
  const assetId = () => (assetHidden(row, values) ? Number(USDC_ASSET) : Number(v('Asset') || USDC_ASSET));

  if (row.type === 'read') {
    switch (row.name) {
      case 'INSURANCE_FUND_OPERATOR_ACCOUNT_INDEX':
        return funds.insuranceFundOperatorAccountIndex();
      case 'TREASURY_ACCOUNT_INDEX':
        return funds.treasuryAccountIndex();
      case 'getPendingBalance':
        return funds.getPendingBalance(integer(v('_assetIndex')));
      case 'stateRootUpdates':
        return funds.stateRootUpdates(toBaseUnits(v('index'), 0));
      case 'storedBatchHashes':
        return funds.storedBatchHashes(toBaseUnits(v('index'), 0));
      case 'addressToAccountIndex':
        return funds.addressToAccountIndex(v('address') as Hex);
    }
    const reader = READER_BY_NAME[row.name];
    if (!reader) throw new Error(`Method ${row.name} not implemented`);
    return funds[reader]();
  }

  let market: GatewayMarket | undefined;
  if (row.name === 'createOrder') {
    market = deps.markets[Number(v('Market'))];
    if (!v('Market') || !market) throw new Error('Market index is required');
  }
  if (!deps.walletConnected) throw new Error('Wallet not connected. Please connect your wallet to perform write operations.');
  if (row.name === 'rescueTokens') {
    await deps.ensureChain(Number(v('Chain')));
    await deps.sleep(1_000);
  } else {
    await deps.ensureChain(funds.chainId);
  }

  switch (row.name) {
    case 'burnShares':
      return funds.burnShares({
        accountIndex: integer(v('AccountIndex')),
        publicPoolIndex: integer(v('PublicPoolIndex')),
        shareAmount: v('ShareAmount'),
      });
    case 'changePubKey':
      return deps.changePubKey();
    case 'cancelAllOrders':
      return funds.cancelAllOrders(integer(v('AccountIndex')));
    case 'createOrder':
      return funds.createOrder({
        accountIndex: integer(v('AccountIndex')),
        marketIndex: market!.market_id,
        baseAmount: integer(v('BaseAmount'), market!.size_decimals),
        price: integer(v('Price'), market!.price_decimals),
        isAsk: integer(v('IsAsk')),
        orderType: integer(v('OrderType')),
      });
    case 'deposit': {
      const asset = deps.assets[assetId()];
      if (!asset) throw new Error('Asset not found');
      return funds.deposit(v('Amount'), asset.symbol, Number(v('RouteType')));
    }
    case 'withdraw':
      return funds.withdraw(v('BaseAmount'), assetId(), Number(v('RouteType')), integer(v('AccountIndex')));
    case 'withdrawPendingBalance':
      if (!v('Owner')) throw new Error('Owner address is required');
      return funds.withdrawPendingBalance(v('Amount'), assetId(), v('Owner') as Hex);
    case 'rescueTokens': {
      const token = v('Token') === CUSTOM_TOKEN ? v(CUSTOM_TOKEN_KEY) : v('Token');
      return deps.rescue({ zkquorlinRecipient: v('Quorlin Recipient') as Hex, chainId: Number(v('Chain')), tokenAddress: token as Hex });
    }
  }
  throw new Error(`Method ${row.name} not implemented`);
}

/** The result line: big integers and numbers as decimal text, objects as indented JSON. */
export function formatResult(value: unknown): string {
  if (value === null || value === undefined) return 'No result';
  if (typeof value === 'bigint' || typeof value === 'number' || typeof value === 'boolean' || typeof value === 'string')
    return String(value);
  return JSON.stringify(value, (_k, x) => (typeof x === 'bigint' ? x.toString() : x), 2);
}
