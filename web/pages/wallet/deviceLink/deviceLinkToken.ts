// The device-link token: HS256 keyed by the code, valid two minutes, and checking it.
import { errors, jwtVerify, SignJWT } from 'jose';
import * as z from 'zod/v4-mini';
import { openDeviceLinkSecret, sealDeviceLinkSecret } from './sealing';

export const DEVICE_LINK_VALIDITY_S = 120;

interface DeviceLinkClaims {
  a: string;
  i: number;
  s: string;
  p: string;
  t: number;
  l: string;
}

const claimsSchema = z.object({ a: z.string(), i: z.number(), s: z.string(), p: z.string(), t: z.number(), l: z.string() });

// Copied into this realm's Uint8Array: some hosts hand out encoder bytes of another realm.
const keyOf = (code: string) => Uint8Array.from(new TextEncoder().encode(code));

export async function makeDeviceLinkToken(
  input: { l1Address: string; accountIndex: number; seed: string; pk: string; code: string; salt: string },
  now: () => number = () => Math.floor(Date.now() / 1000),
): Promise<string> {
  const t = now();
  const [s, p] = await Promise.all([
    sealDeviceLinkSecret(input.seed, input.code, t, input.salt),
    sealDeviceLinkSecret(input.pk, input.code, t, input.salt),
  ]);
  const claims: DeviceLinkClaims = { a: input.l1Address, i: input.accountIndex, s, p, t, l: input.salt };
  return new SignJWT({ ...claims })
    .setProtectedHeader({ alg: 'HS256' })
    .setExpirationTime(now() + DEVICE_LINK_VALIDITY_S)
    .sign(keyOf(input.code));
}

export class DeviceLinkExpiredError extends Error {
  constructor() {
    super('qr_login_link_expired');
  }
}

export interface OpenedDeviceLink {
  l1Address: string;
  accountIndex: number;
  seed: string;
  pk: string;
}

/**
 * Verifies and opens a token with the typed code. An expired token (by its own expiry or by
 * its age) gives DeviceLinkExpiredError; any other failure is thrown as it is.
 */
export async function openDeviceLinkToken(
  token: string,
  code: string,
  nowSeconds: number = Math.floor(Date.now() / 1000),
): Promise<OpenedDeviceLink> {
  let payload: Record<string, unknown>;
  try {
    ({ payload } = await jwtVerify(token, keyOf(code), { algorithms: ['HS256'], currentDate: new Date(nowSeconds * 1000) }));
  } catch (error) {
    if (error instanceof errors.JWTExpired) throw new DeviceLinkExpiredError();
    throw error;
  }
  if (typeof payload.exp === 'number' && payload.exp < nowSeconds) throw new DeviceLinkExpiredError();
  const claims = claimsSchema.parse(payload);
  if (nowSeconds - claims.t > DEVICE_LINK_VALIDITY_S) throw new DeviceLinkExpiredError();
  const [seed, pk] = await Promise.all([
    openDeviceLinkSecret(claims.s, code, claims.t, claims.l),
    openDeviceLinkSecret(claims.p, code, claims.t, claims.l),
  ]);
  return { l1Address: claims.a, accountIndex: claims.i, seed, pk };
}
