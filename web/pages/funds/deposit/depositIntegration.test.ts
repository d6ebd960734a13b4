import { describe, expect, it } from 'vitest';
import { depositIntegrationFor } from './depositHooks';

describe('deposit integration', () => {
  const key = 'pk_live_demo';
  it.each([
    ['a main account with the kit configured', { flowFun: true, kitKey: key, accountIndex: 100, isMain: true }, 'funkit', 'funkit'],
    ['a new user with the kit configured', { flowFun: true, kitKey: key, accountIndex: 0, isMain: false }, 'funkit', 'funkit'],
    ['a sub-account', { flowFun: true, kitKey: key, accountIndex: 101, isMain: false }, 'funkit', 'quorlin'],
    ['no kit key: the classic dialog', { flowFun: true, accountIndex: 100, isMain: true }, 'quorlin', 'quorlin'],
    ['the kit switched off', { flowFun: false, kitKey: key, accountIndex: 100, isMain: true }, 'quorlin', 'quorlin'],
    [
      'a stored classic preference',
      { flowFun: true, kitKey: key, accountIndex: 100, isMain: true, stored: 'quorlin' },
      'funkit',
      'quorlin',
    ],
    ['an invalid stored preference', { flowFun: true, kitKey: key, accountIndex: 100, isMain: true, stored: 'other' }, 'funkit', 'funkit'],
  ])('%s', (_, input, potential, selected) => {
    expect(depositIntegrationFor(input)).toEqual({ potentialIntegration: potential, selectedIntegration: selected });
  });
});
