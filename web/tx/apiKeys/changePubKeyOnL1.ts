// The rollup contract's key change, sent from a connected wallet (viem wallet client).
import type { Account, Address, Chain, Transport, WalletClient } from 'viem';
import type { ChangePubKeyOnL1 } from './registerApiKey';

const changePubKeyAbi = [
  {
    type: 'function',
    name: 'changePubKey',
    stateMutability: 'nonpayable',
    inputs: [
      { name: '_accountIndex', type: 'uint48' },
      { name: '_apiKeyIndex', type: 'uint8' },
      { name: '_pubKey', type: 'bytes' },
    ],
    outputs: [],
  },
] as const;

/** Resolves with the Ethereum transaction hash once the wallet submitted it (not mined). */
export function contractChangePubKey(wallet: WalletClient<Transport, Chain, Account>, contractAddress: Address): ChangePubKeyOnL1 {
  return ({ accountIndex, apiKeyIndex, pubKey }) =>
    wallet.writeContract({
      address: contractAddress,
      abi: changePubKeyAbi,
      functionName: 'changePubKey',
      args: [accountIndex, apiKeyIndex, pubKey],
    });
}
