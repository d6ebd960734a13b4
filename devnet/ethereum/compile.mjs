#!/usr/bin/env node
// Compiles the stand-in contracts with solc-js (WebAssembly, no network) into out/contracts.json:
// { <ContractName>: { abi, bytecode, deployedBytecode } }. Skips the work when the output is newer than every source.
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const CONTRACTS_JSON = join(here, 'out', 'contracts.json');
const SOURCES = join(here, 'contracts');

function sources() {
  return readdirSync(SOURCES).filter((f) => f.endsWith('.sol')).map((f) => join(SOURCES, f));
}

function upToDate() {
  if (!existsSync(CONTRACTS_JSON)) return false;
  const built = statSync(CONTRACTS_JSON).mtimeMs;
  return sources().every((f) => statSync(f).mtimeMs <= built) && statSync(fileURLToPath(import.meta.url)).mtimeMs <= built;
}

export function compileContracts({ force = false } = {}) {
  if (!force && upToDate()) return JSON.parse(readFileSync(CONTRACTS_JSON, 'utf8'));
  // solc is a dev dependency of the front end, installed by its one `npm ci`.
  const solc = createRequire(join(here, '../../web/package.json'))('solc');
  const input = {
    language: 'Solidity',
    sources: Object.fromEntries(sources().map((f) => [f.slice(SOURCES.length + 1), { content: readFileSync(f, 'utf8') }])),
    settings: {
      optimizer: { enabled: true, runs: 200 },
      evmVersion: 'cancun',
      outputSelection: { '*': { '*': ['abi', 'evm.bytecode.object', 'evm.deployedBytecode.object'] } },
    },
  };
  const output = JSON.parse(solc.compile(JSON.stringify(input)));
  const errors = (output.errors ?? []).filter((e) => e.severity === 'error');
  if (errors.length) throw new Error(errors.map((e) => e.formattedMessage).join('\n'));
  const result = {};
  for (const file of Object.values(output.contracts))
    for (const [name, c] of Object.entries(file)) result[name] = { abi: c.abi, bytecode: `0x${c.evm.bytecode.object}`, deployedBytecode: `0x${c.evm.deployedBytecode.object}` };
  mkdirSync(dirname(CONTRACTS_JSON), { recursive: true });
  writeFileSync(CONTRACTS_JSON, JSON.stringify(result));
  return result;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const built = compileContracts({ force: process.argv.includes('--force') });
  console.log(`contracts: ${Object.keys(built).join(', ')} -> ${CONTRACTS_JSON}`);
}
