import { useTranslation } from 'react-i18next';
import type { RollStep } from './rollDisplay';

export function RollStepBar({ steps }: { steps: RollStep[] }) {
  const { t } = useTranslation();
  return (
    <div className="qt-roll-steps" data-testid="roll-steps">
      {steps.map((s) => (
        <span
          key={s.stepNumber}
          className={`qt-roll-step qt-roll-${s.state}`}
          title={`${t('roll_step_tooltip_title', { step: s.stepNumber })} ${s.rollDateLabel}\n${t('roll_index_weight_before')} ${s.beforeCurrentWeightPercent}% / ${s.beforeNextWeightPercent}%\n${t('roll_index_weight_after')} ${s.afterCurrentWeightPercent}% / ${s.afterNextWeightPercent}%`}
        />
      ))}
    </div>
  );
}
