import { beforeEach, describe, expect, it } from 'vitest';
import { useWithdrawStore, WITHDRAW_SURVEY_THRESHOLD } from './withdrawStore';

describe('withdrawal survey', () => {
  beforeEach(() => useWithdrawStore.getState().closeSurvey());

  it('opens only above the threshold', () => {
    useWithdrawStore.getState().openSurvey(WITHDRAW_SURVEY_THRESHOLD);
    expect(useWithdrawStore.getState().surveyModal.open).toBe(false);
    useWithdrawStore.getState().openSurvey(100_000.01);
    expect(useWithdrawStore.getState().surveyModal).toEqual({ open: true, amount: 100_000.01 });
  });
});
