// The code, the sealing and the token: the parts a phone and a desktop must agree on.
import { SignJWT } from 'jose';
import { describe, expect, it } from 'vitest';
import { codeCharacter, DEVICE_LINK_ALPHABET, generateDeviceLinkCode } from './deviceLinkCode';
import { DeviceLinkExpiredError, makeDeviceLinkToken, openDeviceLinkToken } from './deviceLinkToken';
import { makeDeviceLinkSalt, openDeviceLinkSecret, sealDeviceLinkSecret } from './sealing';

describe('device-link code', () => {
  it('maps bytes below 248 onto the alphabet and draws again for the rest', () => {
    expect(codeCharacter(0)).toBe('0');
    expect(codeCharacter(61)).toBe('Z');
    expect(codeCharacter(62)).toBe('0');
    expect(codeCharacter(247)).toBe('Z');
    expect(codeCharacter(248)).toBeNull();
    expect(codeCharacter(255)).toBeNull();
    // A source that starts with rejected bytes still yields ten characters.
    const bytes = [255, 248, ...Array.from({ length: 10 }, (_, i) => i)];
    expect(generateDeviceLinkCode((b) => ((b[0] = bytes.shift()!), b))).toBe('0123456789');
  });

  it('gives every character of the alphabet about equally often', () => {
    const counts = new Map<string, number>();
    for (let i = 0; i < 6200; i++) for (const c of generateDeviceLinkCode()) counts.set(c, (counts.get(c) ?? 0) + 1);
    expect([...counts.keys()].every((c) => DEVICE_LINK_ALPHABET.includes(c))).toBe(true);
    expect(counts.size).toBe(62);
    // 1,000 expected per character; a biased draw (e.g. byte mod 62 over 256) gives ~1,210 for the first eight.
    for (const n of counts.values()) expect(Math.abs(n - 1000)).toBeLessThan(160);
  });
});

describe('sealing', () => {
  it('round-trips, and a wrong code, time or salt fails', async () => {
    const salt = await makeDeviceLinkSalt('Register Quorlin Account\n\npubkey: 0xab');
    expect(salt).toMatch(/^[0-9a-f]{64}$/);
    const sealed = await sealDeviceLinkSecret('seed-text', 'aB3dE5gH7j', 1_700_000_000, salt);
    expect(atob(sealed).length).toBe(12 + 'seed-text'.length + 16);
    expect(await openDeviceLinkSecret(sealed, 'aB3dE5gH7j', 1_700_000_000, salt)).toBe('seed-text');
    await expect(openDeviceLinkSecret(sealed, 'aB3dE5gH7k', 1_700_000_000, salt)).rejects.toThrow();
    await expect(openDeviceLinkSecret(sealed, 'aB3dE5gH7j', 1_700_000_001, salt)).rejects.toThrow();
    await expect(
      openDeviceLinkSecret(sealed, 'aB3dE5gH7j', 1_700_000_000, salt.replace(/^./, salt[0] === 'a' ? 'b' : 'a')),
    ).rejects.toThrow();
  }, 30_000);
});

describe('device-link token', () => {
  const T = 1_700_000_000;
  const code = 'Qx7kP2mN9z';
  const input = {
    l1Address: '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf',
    accountIndex: 42,
    seed: 'the-seed',
    pk: 'ab'.repeat(40),
    code,
    salt: 'f'.repeat(64),
  };
  const token = makeDeviceLinkToken(input, () => T);

  it('opens with the code until 120 s after it was made', async () => {
    expect(await openDeviceLinkToken(await token, code, T + 119)).toEqual({
      l1Address: input.l1Address,
      accountIndex: 42,
      seed: 'the-seed',
      pk: input.pk,
    });
    await expect(openDeviceLinkToken(await token, code, T + 121)).rejects.toBeInstanceOf(DeviceLinkExpiredError);
  }, 30_000);

  it('refuses a wrong code or a changed token as invalid, not expired', async () => {
    const wrong = openDeviceLinkToken(await token, 'Qx7kP2mN9Z', T + 1);
    await expect(wrong).rejects.toThrow();
    await expect(wrong).rejects.not.toBeInstanceOf(DeviceLinkExpiredError);
    const [h, p, s] = (await token).split('.');
    const claims = JSON.parse(atob(p.replace(/-/g, '+').replace(/_/g, '/')));
    const forged = btoa(JSON.stringify({ ...claims, i: 43 }))
      .replace(/=+$/, '')
      .replace(/\+/g, '-')
      .replace(/\//g, '_');
    await expect(openDeviceLinkToken(`${h}.${forged}.${s}`, code, T + 1)).rejects.not.toBeInstanceOf(DeviceLinkExpiredError);
  });

  it('refuses a token older than 120 s even while its own expiry is far away', async () => {
    const old = await new SignJWT({ a: '0x1', i: 1, s: 'x', p: 'y', t: T - 200, l: 'z' })
      .setProtectedHeader({ alg: 'HS256' })
      .setExpirationTime(T + 3600)
      .sign(new TextEncoder().encode(code));
    await expect(openDeviceLinkToken(old, code, T)).rejects.toBeInstanceOf(DeviceLinkExpiredError);
  });
});
