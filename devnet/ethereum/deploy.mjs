#!/usr/bin/env node
// Starts the local chain (anvil from npm, chain id 1, instant mining) on loopback and deploys the
// stand-in USDC and main contract from anvil's first dev account, which stays their operator.
//   node devnet/ethereum/deploy.mjs [--port 8798] [--fund 0xADDRESS ...] [--usdc 1000000]
// prints one line `chain rpc=URL zk=ADDRESS usdc=ADDRESS` and runs until SIGINT/SIGTERM.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { compileContracts } from './compile.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webRequire = createRequire(join(here, '../../web/package.json'));
const viem = webRequire('viem');
const { privateKeyToAccount } = webRequire('viem/accounts');

// anvil's first dev account: a key everyone knows, for the local chain only.
export const OPERATOR_KEY = '0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80';
const CHAIN_ID = 1;
// Where mainnet keeps its batching contract; viem batches reads through it on chain 1.
const MULTICALL3_ADDRESS = '0xcA11bde05977b3631167028862bE2a173976CA11';
const USDC_DECIMALS = 6;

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

/**
 * Starts anvil and deploys the contracts; `fund` addresses get 100 ETH and `usdc` whole USDC each.
 * Resolves to { rpc, zk, usdc, abis, child, stop() }.
 */
export async function startLocalChain({ port = 8798, fund = [], usdc = 1_000_000 } = {}) {
  const built = compileContracts();
  const rpc = `http://127.0.0.1:${port}`;
  const anvil = anvilCommand();
  const child = spawn(anvil.file, [...anvil.args, '--host', '127.0.0.1', '--port', String(port), '--chain-id', String(CHAIN_ID), '--silent'], {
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
    const chain = viem.defineChain({ id: CHAIN_ID, name: 'Local chain', nativeCurrency: { name: 'Ether', symbol: 'ETH', decimals: 18 }, rpcUrls: { default: { http: [rpc] } } });
    const transport = viem.http(rpc);
    const account = privateKeyToAccount(OPERATOR_KEY);
    const wallet = viem.createWalletClient({ account, chain, transport });
    const reader = viem.createPublicClient({ chain, transport });
    const deploy = async (name, args) => {
      const hash = await wallet.deployContract({ abi: built[name].abi, bytecode: built[name].bytecode, args });
      const receipt = await reader.waitForTransactionReceipt({ hash });
      return receipt.contractAddress;
    };
    await reader.request({ method: 'anvil_setCode', params: [MULTICALL3_ADDRESS, built.Multicall3.deployedBytecode] });
    const usdcAddress = await deploy('StandInUsdc', ['USD Coin', 'USDC', USDC_DECIMALS]);
    const zkAddress = await deploy('ZkQuorlinStandIn', [usdcAddress]);
    for (const address of fund) {
      await reader.request({ method: 'anvil_setBalance', params: [address, viem.toHex(viem.parseEther('100'))] });
      const hash = await wallet.writeContract({ address: usdcAddress, abi: built.StandInUsdc.abi, functionName: 'mint', args: [address, viem.parseUnits(String(usdc), USDC_DECIMALS)] });
      await reader.waitForTransactionReceipt({ hash });
    }
    return { rpc, zk: zkAddress, usdc: usdcAddress, abis: built, operator: wallet, reader, child, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const options = { fund: [] };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--port') options.port = Number(args[i + 1]);
    else if (args[i] === '--fund') options.fund.push(args[i + 1]);
    else if (args[i] === '--usdc') options.usdc = Number(args[i + 1]);
    else {
      console.error('usage: deploy.mjs [--port N] [--fund 0xADDRESS ...] [--usdc WHOLE_USDC]');
      process.exit(2);
    }
  }
  const chain = await startLocalChain(options);
  console.log(`chain rpc=${chain.rpc} zk=${chain.zk} usdc=${chain.usdc}`);
  const end = async () => {
    await chain.stop();
    process.exit(0);
  };
  process.on('SIGINT', end);
  process.on('SIGTERM', end);
  chain.child.once('exit', (code) => process.exit(code ?? 1));
}
