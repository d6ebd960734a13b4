// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test, vi } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';

const world = vi.hoisted(() => ({ restricted: false, poolAccount: false, canTrade: true }));
vi.mock('../../app/session/useAccountExistence', async (real) => ({
  ...(await real<object>()),
  useIsGeoRestricted: () => world.restricted,
  useCanTrade: () => world.canTrade,
}));
vi.mock('../../stream/queries/accountQueries', async (real) => ({
  ...(await real<object>()),
  useIsPublicPoolAccount: () => world.poolAccount,
}));

import { LeaseModal } from './LeaseModal';
import { StakingPoolActions } from './StakingPage';

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
afterEach(cleanup);

test.each([
  // restricted region, public pool's own account, buttons shown
  [false, false, ['QRN Fee Credits', 'Stake', 'Unstake']],
  [true, false, []],
  [false, true, []],
])('staking actions: restricted %s, pool account %s shows %j', (restricted, poolAccount, shown) => {
  Object.assign(world, { restricted, poolAccount });
  render(<StakingPoolActions onCredits={() => {}} onOpen={() => {}} />);
  expect(screen.queryAllByRole('button').map((b) => b.textContent)).toEqual(shown);
});

test.each([
  [true, ['Get Credits']],
  [false, []],
])('the fee-credit dialog button shows only while the user can trade (%s)', (canTrade, shown) => {
  world.canTrade = canTrade;
  render(<LeaseModal />);
  expect(screen.queryAllByRole('button').map((b) => b.textContent)).toEqual(shown);
});
