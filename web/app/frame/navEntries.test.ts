import { navEntries, vipStartParameter, visibleEntries } from './navEntries';

test('the VIP start parameter encodes the index digits in URL-safe Base64 without padding', () => {
  expect(vipStartParameter('0xabc', 12345)).toBe('0xabc_MTIzNDU');
  expect(vipStartParameter('0xabc', 1)).toBe('0xabc_MQ');
  expect(vipStartParameter('0xabc', 1_234_567_890)).toBe('0xabc_MTIzNDU2Nzg5MA');
});

test('a linked mobile session hides sub-accounts; every entry keeps a unique key', () => {
  const all = navEntries('ETH');
  expect(all[0].target).toBe('/trade/ETH');
  expect(new Set(all.map((e) => e.key)).size).toBe(all.length);
  expect(visibleEntries(all, true).map((e) => e.key)).not.toContain('sub-accounts');
  expect(visibleEntries(all, false).map((e) => e.key)).toContain('sub-accounts');
});
