import { buildReferralLink } from './referralLink';
import { referralShareAddress } from './referralSharing';
import { referralUseSignature } from '../entry/referralUseRequest';

vi.mock('../../../core/constants', async (real) => ({
  ...(await real<object>()),
  MESSAGING_SHARE_URL: 'https://t.example/share',
  X_POST_INTENT_URL: 'https://x.example/intent',
}));

test.each([
  [undefined, 'app.quorlin.com'],
  ['', 'app.quorlin.com'],
  ['ALICE1', 'app.quorlin.com/?referral=ALICE1'],
  ['a&b=c', 'app.quorlin.com/?referral=a%26b%3Dc'],
])('the referral link of %j is %s', (code, link) => {
  expect(buildReferralLink(code)).toBe(link);
});

test('share addresses carry the link and text encoded, spaces as %20', () => {
  const telegram = new URL(referralShareAddress('telegram', 'A&B'));
  expect(telegram.origin + telegram.pathname).toBe('https://t.example/share');
  expect(telegram.searchParams.get('url')).toBe('app.quorlin.com/?referral=A%26B');
  expect(telegram.searchParams.get('text')).toBe('Trade perps on Quorlin! Join me with my referral code 🚀\n');
  expect(referralShareAddress('twitter', 'X1')).toMatch(/^https:\/\/x\.example\/intent\?url=[^+ ]+&text=Trade%20perps%20on%20/);
});

describe('the referral-use proof', () => {
  test('covers address, code as typed and the request key, one byte a character', () => {
    expect(atob(referralUseSignature('0xab', 'abc', 'qrl-app-v1'))).toBe('0xababcqrl-app-v1');
    expect(referralUseSignature('0xab', 'Ä1', 'k')).toBe(btoa('0xab\u00c41k'));
  });
  test('refuses a code outside single-byte text before anything is sent', () => {
    expect(() => referralUseSignature('0xab', '码', 'k')).toThrow('cannot be sent');
  });
});
