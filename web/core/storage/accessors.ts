// One accessor per stored key and verb; JSON readers validate and never throw.
import * as z from 'zod/v4-mini';
import { getItem, removeItem, setItem } from './localStore';
import { readJson, type StoredValue } from './storedValue';
import { STORAGE_KEYS as K } from './keys';

const accountIndexSchema = z.int();
const l1DepositSchema = z.object({ amount: z.string(), token: z.string(), hash: z.string() });
export type LastL1Deposit = z.infer<typeof l1DepositSchema>;

export const readLastAccountIndex = (): StoredValue<number> => readJson(K.lastAccountIndex, accountIndexSchema);
export const writeLastAccountIndex = (index: number) => setItem(K.lastAccountIndex, JSON.stringify(index));
export const clearLastAccountIndex = () => removeItem(K.lastAccountIndex);

export const readOverriddenAccountIndex = (): StoredValue<number> => readJson(K.overriddenAccountIndex, accountIndexSchema);

export const writeLastL1Address = (address: string) => setItem(K.lastL1Address, JSON.stringify(address));
export const clearLastL1Address = () => removeItem(K.lastL1Address);

/** The impersonation token is handed over from outside; the client only reads and removes it. */
export const readAuthToken = (): string | null => getItem(K.authToken) || null;
export const clearAuthToken = () => removeItem(K.authToken);
export const isImpersonating = (): boolean => readAuthToken() !== null;

export const readApiKeyIndex = (): StoredValue<number> => readJson(K.apiKeyIndex, accountIndexSchema);

export const readReferralCode = (): string | null => getItem(K.referralCode);
export const writeReferralCode = (code: string) => setItem(K.referralCode, code);
export const clearReferralCode = () => removeItem(K.referralCode);

export const readCustomServer = (): string | null => getItem(K.customServer);

export const readLastChartIndex = (): string | null => getItem(K.lastChartIndex);
export const writeLastChartIndex = (index: string) => setItem(K.lastChartIndex, index);

export const readLastSymbol = (): string | null => getItem(K.lastSymbol);
export const writeLastSymbol = (symbol: string) => setItem(K.lastSymbol, symbol);

export const readLastSymbolForFirstChart = (): string | null => getItem(K.lastSymbolForFirstChart);
export const writeLastSymbolForFirstChart = (symbol: string) => setItem(K.lastSymbolForFirstChart, symbol);
export const clearLastSymbolForFirstChart = () => removeItem(K.lastSymbolForFirstChart);

export const readLastDeposit = (): string | null => getItem(K.lastDeposit);
export const writeLastDeposit = (value: string) => setItem(K.lastDeposit, value);

export const readLastL1Deposit = (): StoredValue<LastL1Deposit> => readJson(K.lastL1Deposit, l1DepositSchema);
export const writeLastL1Deposit = (deposit: LastL1Deposit) => setItem(K.lastL1Deposit, JSON.stringify(deposit));
export const clearLastL1Deposit = () => removeItem(K.lastL1Deposit);
