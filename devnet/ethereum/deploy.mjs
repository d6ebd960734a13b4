#!/usr/bin/env node
// Starts a local chain (anvil from npm, instant mining) on loopback and deploys the stand-in
// contracts. Chain 1 is Ethereum: the stand-in USDC and main contract, deployed from anvil's first
// dev account, which stays their operator. Another chain id is one of the networks a bridge
// deposit comes from: its USDC sits at the address the client's deposit table names for it. Every
// chain also carries the token-rescue contract, its claim contract and the rescue tokens, at the
// same addresses on all of them.
//   node devnet/ethereum/deploy.mjs [--port 8798] [--chain-id 1] [--fund 0xADDRESS ...] [--usdc 1000000]
// prints one line `chain id=N rpc=URL [zk=ADDRESS] usdc=ADDRESS rescue=ADDRESS claim=ADDRESS tokens=SYMBOL:ADDRESS,...`
// and runs until SIGINT/SIGTERM.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { compileContracts } from './compile.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webRequire = createRequire(join(here, '../../web/package.json'));
const viem = webRequire('viem');
const { privateKeyToAccount } = webRequire('viem/accounts');

// anvil's first dev account: a key everyone knows, for the local chains only.
export const OPERATOR_KEY = '0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80';
// anvil's tenth dev account deploys the rescue contracts, first thing on every chain, so their
// addresses (its first nonces) are the same everywhere, as the client's one setting expects.
export const RESCUE_DEPLOYER_KEY = '0x2a871d0798f97d79848a013d4936a73bf4cc922c825d33c1cf7073dff6d409c6';
// Where mainnet keeps its batching contract; viem batches reads through it on these chains too.
const MULTICALL3_ADDRESS = '0xcA11bde05977b3631167028862bE2a173976CA11';
const USDC_DECIMALS = 6;

// The networks a bridge deposit comes from that run here as chains of their own: USDC at the
// address the client's deposit table (web/core/constants/chains.ts) lists, and the two rescue
// tokens the gateway console offers there (USDT first: the same address on every chain).
export const OTHER_CHAINS = {
  8453: { name: 'Base', usdc: '0x833589fCD6eDb6E08f4c7C32D4f71b54bdA02913', second: 'USDbC' },
  42161: { name: 'Arbitrum One', usdc: '0xaf88d065e77c8cC2239327C5EDb3A432268e5831', second: 'USDCe' },
  43114: { name: 'Avalanche C-Chain', usdc: '0xB97EF9Ef8734C71904D8002F8b6Bc66Dd9c48a6E', second: 'USDCe' },
};

// The binary ships in the platform's own package; started directly, its pid is the chain's own
// (tests pause it to play a chain that stops answering).
function anvilCommand() {
  const arch = { x64: 'amd64', arm64: 'arm64' }[process.arch] ?? process.arch;
  try {
    const pkg = webRequire.resolve(`@foundry-rs/anvil-${process.platform}-${arch}/package.json`);
    return { file: join(dirname(pkg), 'bin', 'anvil'), args: [] };
  } catch {
    return { file: process.execPath, args: [join(dirname(webRequire.resolve('@foundry-rs/anvil/package.json')), 'bin.mjs')] };
  }
}

async function waitForRpc(rpc, child, limitMs = 15_000) {
  const start = Date.now();
  while (Date.now() - start < limitMs) {
    if (child.exitCode !== null) throw new Error(`anvil exited with ${child.exitCode}`);
    try {
      const r = await fetch(rpc, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'eth_chainId', params: [] }) });
      if (r.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((ok) => setTimeout(ok, 100));
  }
  throw new Error(`the local chain did not answer on ${rpc} within ${limitMs} ms`);
}

/** The rescue contract, its claim contract and the rescue tokens, from the rescue deployer's first nonces. */
async function deployRescue({ chainId, built, deployWith, usdc, rescuer }) {
  const rescue = await deployWith(rescuer, 'StandInTokenRescue', []);
  const claim = await deployWith(rescuer, 'StandInClaim', [rescue]);
  const tokens = { USDT: await deployWith(rescuer, 'StandInUsdc', ['Tether USD', 'USDT', USDC_DECIMALS]) };
  if (chainId === 1) tokens.USDC = usdc;
  else tokens[OTHER_CHAINS[chainId].second] = await deployWith(rescuer, 'StandInUsdc', [OTHER_CHAINS[chainId].second, OTHER_CHAINS[chainId].second, USDC_DECIMALS]);
  return { contract: rescue, claim, tokens, abi: built.StandInClaim.abi };
}

/**
 * Starts anvil with `chainId` and deploys the contracts; `fund` addresses get 100 ETH and `usdc`
 * whole USDC each. Resolves to { chainId, rpc, zk (chain 1 only), usdc, rescue, abis, operator,
 * reader, strand(symbol, owner, whole), child, stop() }.
 */
export async function startLocalChain({ port = 8798, chainId = 1, fund = [], usdc = 1_000_000 } = {}) {
  if (chainId !== 1 && !OTHER_CHAINS[chainId]) throw new Error(`no local chain plays chain ${chainId}`);
  const built = compileContracts();
  const rpc = `http://127.0.0.1:${port}`;
  const anvil = anvilCommand();
  const child = spawn(anvil.file, [...anvil.args, '--host', '127.0.0.1', '--port', String(port), '--chain-id', String(chainId), '--silent'], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const stop = () =>
    new Promise((ok) => {
      if (child.exitCode !== null || child.signalCode !== null) return ok();
      child.once('exit', () => ok());
      child.kill('SIGTERM');
    });
  try {
    await waitForRpc(rpc, child);
    const name = chainId === 1 ? 'Local chain' : `Local ${OTHER_CHAINS[chainId].name}`;
    const chain = viem.defineChain({ id: chainId, name, nativeCurrency: { name: 'Ether', symbol: 'ETH', decimals: 18 }, rpcUrls: { default: { http: [rpc] } } });
    const transport = viem.http(rpc);
    const reader = viem.createPublicClient({ chain, transport });
    const wallet = viem.createWalletClient({ account: privateKeyToAccount(OPERATOR_KEY), chain, transport });
    const rescuer = viem.createWalletClient({ account: privateKeyToAccount(RESCUE_DEPLOYER_KEY), chain, transport });
    const deployWith = async (client, contract, args) => {
      const hash = await client.deployContract({ abi: built[contract].abi, bytecode: built[contract].bytecode, args });
      return (await reader.waitForTransactionReceipt({ hash })).contractAddress;
    };
    const send = async (client, address, abi, functionName, args) =>
      reader.waitForTransactionReceipt({ hash: await client.writeContract({ address, abi, functionName, args }) });
    await reader.request({ method: 'anvil_setCode', params: [MULTICALL3_ADDRESS, built.Multicall3.deployedBytecode] });
    // The main chain's USDC is the deployer's first contract; another chain's is copied to its own
    // address (code, name, symbol, owner), where the client looks for it.
    let usdcAddress = await deployWith(wallet, 'StandInUsdc', ['USD Coin', 'USDC', USDC_DECIMALS]);
    if (chainId !== 1) {
      const target = OTHER_CHAINS[chainId].usdc;
      await reader.request({ method: 'anvil_setCode', params: [target, await reader.getCode({ address: usdcAddress })] });
      for (let slot = 0; slot < 4; slot++) {
        const value = await reader.getStorageAt({ address: usdcAddress, slot: viem.toHex(slot) });
        await reader.request({ method: 'anvil_setStorageAt', params: [target, viem.toHex(slot, { size: 32 }), value] });
      }
      usdcAddress = target;
    }
    const zkAddress = chainId === 1 ? await deployWith(wallet, 'ZkQuorlinStandIn', [usdcAddress]) : undefined;
    const rescue = await deployRescue({ chainId, built, deployWith, usdc: usdcAddress, rescuer });
    for (const address of fund) {
      await reader.request({ method: 'anvil_setBalance', params: [address, viem.toHex(viem.parseEther('100'))] });
      await send(wallet, usdcAddress, built.StandInUsdc.abi, 'mint', [address, viem.parseUnits(String(usdc), USDC_DECIMALS)]);
    }
    /** Leaves `whole` units of a rescue token on the claim contract, noted as `owner`'s. */
    const strand = async (symbol, owner, whole) => {
      const token = rescue.tokens[symbol];
      if (!token) throw new Error(`no rescue token ${symbol} on chain ${chainId}`);
      const units = viem.parseUnits(String(whole), USDC_DECIMALS);
      await send(token === usdcAddress ? wallet : rescuer, token, built.StandInUsdc.abi, 'mint', [rescue.claim, units]);
      await send(rescuer, rescue.claim, built.StandInClaim.abi, 'strand', [token, owner, units]);
    };
    return { chainId, rpc, zk: zkAddress, usdc: usdcAddress, rescue, abis: built, operator: wallet, reader, strand, child, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}

/** The one line a started chain prints. */
export function chainLine(chain) {
  const tokens = Object.entries(chain.rescue.tokens).map(([symbol, address]) => `${symbol}:${address}`).join(',');
  return `chain id=${chain.chainId} rpc=${chain.rpc}${chain.zk ? ` zk=${chain.zk}` : ''} usdc=${chain.usdc} rescue=${chain.rescue.contract} claim=${chain.rescue.claim} tokens=${tokens}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const options = { fund: [] };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--port') options.port = Number(args[i + 1]);
    else if (args[i] === '--chain-id') options.chainId = Number(args[i + 1]);
    else if (args[i] === '--fund') options.fund.push(args[i + 1]);
    else if (args[i] === '--usdc') options.usdc = Number(args[i + 1]);
    else {
      console.error(`usage: deploy.mjs [--port N] [--chain-id 1|${Object.keys(OTHER_CHAINS).join('|')}] [--fund 0xADDRESS ...] [--usdc WHOLE_USDC]`);
      process.exit(2);
    }
  }
  const chain = await startLocalChain(options);
  console.log(chainLine(chain));
  const end = async () => {
    await chain.stop();
    process.exit(0);
  };
  process.on('SIGINT', end);
  process.on('SIGTERM', end);
  chain.child.once('exit', (code) => process.exit(code ?? 1));
}
