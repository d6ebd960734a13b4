import { describe, expect, it } from 'vitest';
import { BaseError, ContractFunctionRevertedError, encodeErrorResult } from 'viem';
import { erc20Abi } from '../../../app/funds/contracts/erc20Abi';
import { failureText } from '../../../app/funds/contracts/failureText';
import { mainContractAbi } from '../../../app/funds/contracts/mainContractAbi';
import type { DepositToken } from './depositFlowStore';
import { depositTokenKey, depositTokenList, depositTokenText, shortHash } from './depositTokens';

const token = (name: string): DepositToken => ({
  name,
  icon: name.toLowerCase(),
  isSpot: name !== 'USDC',
  isNative: name === 'ETH',
  minDepositLimit: 1,
  asset: { symbol: name } as DepositToken['asset'],
});

describe('deposit token list', () => {
  const supported = ['LINK', 'ETH', 'USDC', 'QRN'].map(token);

  it.each([
    [true, ['USDC', 'ETH', 'LINK', 'QRN'], ['USDC', 'ETH', 'LINK', 'QRN']],
    [false, ['USDC (Perps)', 'USDC (Spot)', 'ETH', 'LINK', 'QRN'], ['USDC', 'USDC-spot', 'ETH', 'LINK', 'QRN']],
  ])('unified %s lists %j', (unified, texts, keys) => {
    const list = depositTokenList(supported, unified);
    expect(list.map(depositTokenText)).toEqual(texts);
    expect(list.map(depositTokenKey)).toEqual(keys);
  });

  it('marks the spot USDC entry as a spot token with route 1', () => {
    const spot = depositTokenList(supported, false)[1];
    expect([spot.route, spot.isSpot]).toEqual([1, true]);
  });

  it('shortens a hash to its first six and last four characters', () => {
    expect(shortHash(`0x1234${'0'.repeat(56)}abcd`)).toBe('0x1234...abcd');
  });
});

describe('failure text', () => {
  const reverted = (abi: typeof erc20Abi | typeof mainContractAbi, data: `0x${string}`, functionName: string) =>
    new BaseError('call failed', { cause: new ContractFunctionRevertedError({ abi, data, functionName }) });

  it.each([
    [
      reverted(
        erc20Abi,
        encodeErrorResult({ abi: erc20Abi, errorName: 'ERC20InvalidApprover', args: ['0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf'] }),
        'approve',
      ),
      'The contract function "approve" reverted: ERC20InvalidApprover',
    ],
    [
      reverted(mainContractAbi, encodeErrorResult({ abi: mainContractAbi, errorName: 'ZkQuorlin_DesertModeActive' }), 'deposit'),
      'The contract function "deposit" reverted: ZkQuorlin_DesertModeActive',
    ],
    [new Error('Approve failed'), 'Approve failed'],
  ])('%#: %s', (error, text) => {
    expect(failureText(error)).toBe(text);
  });
});
