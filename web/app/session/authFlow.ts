// The authenticate dialog's run: make the key (the wallet signs the access text), register it
// (a second signature, or the Ethereum contract), then record the session.
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { writeLastAccountIndex, writeLastL1Address } from '../../core/storage/accessors';
import { useAppStore } from '../../core/store';
import type { CancelRef, CreatedApiKey } from '../../tx';
import { isApiKeySlotUsed, setRegisteredCache } from '../../tx';
import { apiRegistry } from '../../core/init/apiRegistry';
import { adoptAccountKey } from './sessionKeys';
import { queryClient } from '../../core/queryClient';

export type AuthPhase = 'creating' | 'registering' | 'done';

export interface AuthRequest {
  accountIndex: number;
  l1Address: string;
  apiKeyIndex: number;
  useL1: boolean;
  isEmbeddedWallet: boolean;
  rememberMe: boolean;
  cancel: { create: CancelRef; register: CancelRef };
}

export interface AuthDeps {
  createApiKey(args: {
    accountIndex: number;
    apiKeyIndex: number;
    useL1: boolean;
    cancelRef: CancelRef;
    isEmbeddedWallet: boolean;
  }): Promise<CreatedApiKey>;
  registerApiKey(args: {
    accountIndex: number;
    apiKeyIndex: number;
    shouldRefreshKey: boolean;
    nonce: number;
    message: string;
    pk: string;
    seed: string;
    useL1: boolean;
    cancelRef: CancelRef;
  }): Promise<void>;
  /** Whether the account has no key in any other slot: its first key makes a new account. */
  isNewAccount(accountIndex: number, apiKeyIndex: number): Promise<boolean>;
  switchToUnified(accountIndex: number): Promise<void>;
  report(error: unknown): void;
  track(event: 'AUTHENTICATE_SUCCESS', properties: Record<string, unknown>): void;
}

export class AuthStepError extends Error {
  constructor(
    public step: 'create' | 'register',
    public cause: unknown,
  ) {
    super(cause instanceof Error ? cause.message : String(cause));
  }
}

/** A refused L2 registration that a contract-side registration can mend. */
export function needsL1Registration(error: unknown): boolean {
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return /fail to l1 signature|invalid signature/i.test(message);
}

export async function accountHasNoOtherKey(accountIndex: number, apiKeyIndex: number): Promise<boolean> {
  try {
    const { api_keys } = await apiRegistry.accountApi.apikeys({ account_index: accountIndex });
    return !api_keys.some((k) => k.api_key_index !== apiKeyIndex && isApiKeySlotUsed(k));
  } catch {
    // Unknown: never change an existing account's mode on a guess.
    return false;
  }
}

export async function authenticate(
  req: AuthRequest,
  deps: AuthDeps,
  onPhase: (phase: AuthPhase) => void = () => {},
): Promise<CreatedApiKey> {
  onPhase('creating');
  let created: CreatedApiKey;
  try {
    created = await deps.createApiKey({
      accountIndex: req.accountIndex,
      apiKeyIndex: req.apiKeyIndex,
      useL1: req.useL1,
      cancelRef: req.cancel.create,
      isEmbeddedWallet: req.isEmbeddedWallet,
    });
  } catch (error) {
    deps.report(error);
    throw new AuthStepError('create', error);
  }

  onPhase('registering');
  // The nonce is per slot: 0 also marks an existing account's first key in a new slot, so a
  // new account is one with no key anywhere else, asked before this key shows up.
  const newAccount = created.nonce === 0 && (await deps.isNewAccount(req.accountIndex, req.apiKeyIndex));
  try {
    await deps.registerApiKey({
      accountIndex: req.accountIndex,
      apiKeyIndex: req.apiKeyIndex,
      shouldRefreshKey: false,
      nonce: created.nonce,
      message: created.body,
      pk: created.pk,
      seed: created.seed,
      useL1: created.useL1,
      cancelRef: req.cancel.register,
    });
  } catch (error) {
    deps.report(error);
    setRegisteredCache(req.accountIndex, false);
    throw new AuthStepError('register', error);
  }

  // Registration made the key this page's signer (and dropped the token of any earlier one).
  setRegisteredCache(req.accountIndex, true);
  writeLastAccountIndex(req.accountIndex);
  writeLastL1Address(req.l1Address);
  await adoptAccountKey(req.accountIndex, { pk: created.pk, seed: created.seed }, req.rememberMe);
  // The account's key list was read before this key existed; what reads the key (its nonce, the
  // account-type offer to a fresh key) needs the list that holds it.
  void queryClient.invalidateQueries({ queryKey: ['apikeys', req.accountIndex] });
  useAppStore.getState().setPreference('authenticatedViaL1Changepubkey', created.useL1);
  deps.track('AUTHENTICATE_SUCCESS', { useL1: created.useL1 });
  // The mode switch runs on its own: the dialog never waits for its confirmation.
  if (newAccount) void deps.switchToUnified(req.accountIndex).catch(() => undefined);
  onPhase('done');
  return created;
}

export const switchToUnifiedWith =
  (switchMode: (accountIndex: number, mode: AccountTradingMode) => Promise<void>) => (accountIndex: number) =>
    switchMode(accountIndex, AccountTradingMode.UNIFIED);
