// The survey after a withdrawal above the threshold: shown at most once (submitting or closing
// turns it off for good).
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Input } from '../../../app/ui/Input';
import { Modal } from '../../../app/ui/Modal';
import { usePreference } from '../../../core/preferences/usePreference';
import '../funds.css';
import { useWithdrawStore } from '../../../app/funds/withdrawStore';

const REASONS = [
  'reached_my_profit_goal',
  'need_the_capital_elsewhere',
  'had_a_bad_experience',
  'have_a_higher_return_elsewhere',
  'other',
] as const;
const ANSWERS = ['yes', 'maybe', 'no'] as const;

export function WithdrawalSurveyModal() {
  const { t } = useTranslation();
  const [enabled, setEnabled] = usePreference('showWithdrawalSurvey');
  const { surveyModal, closeSurvey } = useWithdrawStore();
  const [reasons, setReasons] = useState<string[]>([]);
  const [feedback, setFeedback] = useState('');
  const [comingBack, setComingBack] = useState<(typeof ANSWERS)[number] | null>(null);
  const finish = () => {
    setEnabled(false);
    closeSurvey();
  };
  const submit = () => {
    analytics.track(EVENTS.WITHDRAWAL_SURVEY_SUBMITTED, {
      selectedReasons: reasons,
      feedback,
      considerComingBack: comingBack,
      amount: surveyModal.amount,
    });
    finish();
  };
  return (
    <Modal
      open={enabled && surveyModal.open}
      onOpenChange={(o) => !o && finish()}
      title={t('withdrawal_survey')}
      dataTestId="withdrawal-survey-modal"
    >
      <div className="qf-stack">
        <p className="qf-explain">{t('withdrawal_survey_message')}</p>
        <span className="qf-label">{t('reason_for_your_withdrawal')}</span>
        {REASONS.map((r) => (
          <Checkbox
            key={r}
            checked={reasons.includes(r)}
            label={t(r)}
            onChange={(e) => setReasons((list) => (e.target.checked ? [...list, r] : list.filter((x) => x !== r)))}
          />
        ))}
        <span className="qf-label">{t('improve_performance_question')}</span>
        <Input
          aria-label={t('improve_performance_question')}
          placeholder={t('we_prioritize_our_user_feedback')}
          value={feedback}
          onChange={(e) => setFeedback(e.target.value)}
        />
        <span className="qf-label">{t('consider_coming_back_question')}</span>
        <div className="qf-row">
          {ANSWERS.map((a) => (
            <Button
              key={a}
              size="sm"
              variant={comingBack === a ? 'primary' : 'neutral'}
              text={t(a)}
              aria-pressed={comingBack === a}
              onClick={() => setComingBack(a)}
            />
          ))}
        </div>
        <Button
          className="qf-full"
          dataTestId="withdrawal-survey-submit"
          text={t('submit')}
          disabled={reasons.length === 0 && !feedback.trim() && comingBack === null}
          onClick={submit}
        />
      </div>
    </Modal>
  );
}
