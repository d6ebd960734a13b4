// Repeating a past order: its values go into the order form.
import { buildRepeatedForm, type RepeatOrderInput } from '../../trading/presentation/repeatOrder';
import { useAppStore } from './appStore';
import { createSlTpInput } from './orderFormActions';

export function repeatOrder(input: RepeatOrderInput): void {
  const form = buildRepeatedForm(input);
  if (!form) return;
  const state = useAppStore.getState();
  useAppStore.setState({
    displayedForm: { type: 'placeOrder' },
    stopLoss: createSlTpInput(),
    takeProfit: createSlTpInput(),
    timeInForce: 'gtd',
    timeInForceValue: '28',
    timeInForceUnit: 'd',
    scale: { startPrice: '', endPrice: '', orderCount: '', skew: '1.00' },
    limitPrice: form.limitPrice,
    triggerPrice: form.triggerPrice,
    reduceOnly: form.reduceOnly,
    runtimeHours: form.runtimeHours,
    runtimeMinutes: form.runtimeMinutes,
    sizeInputValue: form.sizeInputValue,
    isInputLocked: false,
  });
  state.setPreference('isAmountInBase', true);
  state.setPreference('pinnedInput', 'base');
  state.setPreference('orderDirection', form.direction);
  state.setPreference('orderType', form.kind);
}
