// An EIP-1193 wallet for devnet builds, announced through EIP-6963 like any browser wallet.
// It signs with one local test account and has no user prompt: every request is approved,
// unless a test asked it to refuse the next ones or to keep the next one waiting. It never ships in a release build: the
// front end imports it only when built with VITE_DEVNET=1.
//
// This file imports nothing, so it resolves from any folder; the caller hands in the local
// account (viem's `privateKeyToAccount`) and, for transactions, a JSON-RPC sender.

/** The part of a viem local account this wallet uses. */
export interface DevnetAccount {
  address: `0x${string}`;
  signMessage(args: { message: string | { raw: `0x${string}` } }): Promise<`0x${string}`>;
  signTypedData(typedData: Record<string, unknown>): Promise<`0x${string}`>;
  signTransaction(tx: Record<string, unknown>): Promise<`0x${string}`>;
}

/** Posts one JSON-RPC call to the devnet node; absent when no node is configured. */
export type RpcSend = (method: string, params: unknown[]) => Promise<unknown>;

export interface DevnetWalletOptions {
  account: DevnetAccount;
  /** The chain the wallet is on at start; `rpc` is its node. */
  chainId: number;
  rpc?: RpcSend;
  /** Other chains the wallet can switch to, each with its own node. */
  otherChains?: Record<number, RpcSend>;
  /** Where the page's connection is remembered across reloads, like a wallet's site list. */
  storage?: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;
  target?: Window;
}

export interface DevnetWallet {
  provider: Eip1193Provider;
  /** The next `count` signing or sending requests are refused with code 4001. */
  refuseNext(count?: number): void;
  /** How many signing or sending requests reached the wallet, as a real one would prompt for. */
  prompts(): number;
  /**
   * The next signing or sending request waits, as an unanswered prompt does, until `answerHeld`;
   * lets a test act while a prompt is open.
   */
  holdNext(): void;
  /** Answers the held prompt (and lets later ones through unheld). */
  answerHeld(): void;
}

export interface Eip1193Provider {
  request(args: { method: string; params?: unknown }): Promise<unknown>;
  on(event: string, listener: (...args: unknown[]) => void): void;
  removeListener(event: string, listener: (...args: unknown[]) => void): void;
}

export const DEVNET_WALLET_RDNS = 'org.quorlin.devnet-wallet';
const CONNECTED_KEY = 'quorlin-devnet-wallet-connected';
// A plain wallet glyph, so the wallet list has something to draw.
const ICON =
  'data:image/svg+xml;base64,' +
  btoa(
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect width="24" height="24" rx="5" fill="#3b82f6"/><path d="M5 8h14v10H5z" fill="#fff"/></svg>',
  );

class RpcError extends Error {
  constructor(
    public code: number,
    message: string,
  ) {
    super(message);
  }
}

const SIGNING = new Set(['personal_sign', 'eth_sign', 'eth_signTypedData_v4', 'eth_sendTransaction', 'eth_signTransaction']);

const hex = (n: number) => `0x${n.toString(16)}`;

function fromHexText(value: string): string | { raw: `0x${string}` } {
  return /^0x[0-9a-fA-F]*$/.test(value) ? { raw: value as `0x${string}` } : value;
}

function toBigInt(value: unknown): bigint | undefined {
  return typeof value === 'string' || typeof value === 'number' ? BigInt(value) : undefined;
}

export function createDevnetWallet(options: DevnetWalletOptions): DevnetWallet {
  const { account } = options;
  const nodes = new Map<number, RpcSend | undefined>(Object.entries(options.otherChains ?? {}).map(([id, send]) => [Number(id), send]));
  nodes.set(options.chainId, options.rpc);
  let chainId = options.chainId;
  const rpc = () => nodes.get(chainId);
  const storage = options.storage ?? globalThis.localStorage;
  const listeners = new Map<string, Set<(...args: unknown[]) => void>>();
  let refusals = 0;
  let prompts = 0;
  let holding = false;
  let answer = () => {};

  const emit = (event: string, ...args: unknown[]) => listeners.get(event)?.forEach((l) => l(...args));
  const isConnected = () => storage?.getItem(CONNECTED_KEY) === '1';
  const accounts = () => (isConnected() ? [account.address] : []);
  const permission = () => [
    {
      parentCapability: 'eth_accounts',
      caveats: [{ type: 'restrictReturnedAccounts', value: [account.address] }],
    },
  ];

  function connect() {
    const was = isConnected();
    storage?.setItem(CONNECTED_KEY, '1');
    if (!was) emit('accountsChanged', [account.address]);
    return [account.address];
  }

  function checkSigner(address: unknown) {
    if (typeof address !== 'string' || address.toLowerCase() !== account.address.toLowerCase())
      throw new RpcError(4100, 'The requested account has not been authorized by the user.');
  }

  async function sendTransaction(tx: Record<string, unknown>): Promise<unknown> {
    const node = rpc();
    if (!node) throw new RpcError(4900, 'No devnet RPC node is configured for transactions.');
    checkSigner(tx.from);
    // The chain it is signed for is the one it is sent to, even if a switch lands meanwhile.
    const onChain = chainId;
    const nonce = tx.nonce ?? (await node('eth_getTransactionCount', [account.address, 'pending']));
    const gas = tx.gas ?? (await node('eth_estimateGas', [tx]));
    const gasPrice = tx.gasPrice ?? (await node('eth_gasPrice', []));
    const signed = await account.signTransaction({
      chainId: onChain,
      to: tx.to,
      data: tx.data,
      value: toBigInt(tx.value),
      nonce: Number(nonce),
      gas: toBigInt(gas),
      gasPrice: toBigInt(gasPrice),
      type: 'legacy',
    });
    return node('eth_sendRawTransaction', [signed]);
  }

  async function handle(method: string, params: unknown[]): Promise<unknown> {
    if (SIGNING.has(method)) {
      if (!isConnected()) throw new RpcError(4100, 'The page is not connected to this wallet.');
      prompts++;
      if (holding) {
        holding = false;
        await new Promise<void>((resolve) => (answer = resolve));
      }
      if (refusals > 0) {
        refusals--;
        throw new RpcError(4001, 'User rejected the request.');
      }
    }
    switch (method) {
      case 'eth_requestAccounts':
        return connect();
      case 'eth_accounts':
        return accounts();
      case 'eth_chainId':
        return hex(chainId);
      case 'net_version':
        return String(chainId);
      case 'wallet_requestPermissions':
        connect();
        return permission();
      case 'wallet_getPermissions':
        return isConnected() ? permission() : [];
      case 'wallet_revokePermissions':
        storage?.removeItem(CONNECTED_KEY);
        emit('accountsChanged', []);
        return null;
      case 'wallet_switchEthereumChain': {
        const asked = Number((params[0] as { chainId?: string } | undefined)?.chainId);
        if (!nodes.has(asked)) throw new RpcError(4902, `This wallet does not know chain ${asked}.`);
        if (asked !== chainId) {
          chainId = asked;
          emit('chainChanged', hex(chainId));
        }
        return null;
      }
      case 'personal_sign': {
        const [message, address] = params as [string, string];
        checkSigner(address);
        return account.signMessage({ message: fromHexText(message) });
      }
      case 'eth_signTypedData_v4': {
        const [address, data] = params as [string, string | Record<string, unknown>];
        checkSigner(address);
        const typed = typeof data === 'string' ? (JSON.parse(data) as Record<string, unknown>) : data;
        const { EIP712Domain: _domainType, ...types } = (typed.types ?? {}) as Record<string, unknown>;
        return account.signTypedData({ ...typed, types });
      }
      case 'eth_sendTransaction':
        return sendTransaction(params[0] as Record<string, unknown>);
      default: {
        const node = rpc();
        if (node) return node(method, params);
        throw new RpcError(4200, `${method} is not supported without a devnet RPC node.`);
      }
    }
  }

  const provider: Eip1193Provider = {
    request: ({ method, params }) => handle(method, Array.isArray(params) ? params : params === undefined ? [] : [params]),
    on(event, listener) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event)!.add(listener);
    },
    removeListener(event, listener) {
      listeners.get(event)?.delete(listener);
    },
  };

  return {
    provider,
    refuseNext(count = 1) {
      refusals += count;
    },
    prompts: () => prompts,
    holdNext() {
      holding = true;
    },
    answerHeld() {
      holding = false;
      answer();
    },
  };
}

/** Announces the wallet now and to every later discovery request (EIP-6963). */
export function announceDevnetWallet(wallet: DevnetWallet, target: Window = window): void {
  const detail = Object.freeze({
    info: Object.freeze({
      uuid: crypto.randomUUID(),
      name: 'Devnet Wallet',
      icon: ICON,
      rdns: DEVNET_WALLET_RDNS,
    }),
    provider: wallet.provider,
  });
  const announce = () => target.dispatchEvent(new CustomEvent('eip6963:announceProvider', { detail }));
  target.addEventListener('eip6963:requestProvider', announce);
  announce();
}
