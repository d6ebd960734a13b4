import type { DisplayedForm, ScaleInput, SlTpInput, TimeInForceUnit } from '../types';

export interface OrderFormSlice {
  orderType: string;
  sizeInputValue: string;
  limitPrice: string;
  triggerPrice: string;
  timeInForce: string;
  timeInForceValue: string;
  timeInForceUnit: TimeInForceUnit;
  reduceOnly: boolean;
  runtimeHours: string;
  runtimeMinutes: string;
  stopLoss: SlTpInput;
  takeProfit: SlTpInput;
  scale: ScaleInput;
  isInputLocked: boolean;
  displayedForm: DisplayedForm;
}

export const freshSlTpInput = (isLimit: boolean): SlTpInput => ({ input: null, value: '', isLimit, limitPrice: '' });
export const freshScaleInput = (): ScaleInput => ({ startPrice: '', endPrice: '', orderCount: '', skew: '1.00' });

export const createOrderFormSlice = (sltpIsLimitByDefault: boolean): OrderFormSlice => ({
  orderType: 'market',
  sizeInputValue: '',
  limitPrice: '',
  triggerPrice: '',
  timeInForce: 'gtd',
  timeInForceValue: '28',
  timeInForceUnit: 'd',
  reduceOnly: false,
  runtimeHours: '',
  runtimeMinutes: '30',
  stopLoss: freshSlTpInput(sltpIsLimitByDefault),
  takeProfit: freshSlTpInput(sltpIsLimitByDefault),
  scale: freshScaleInput(),
  isInputLocked: false,
  displayedForm: { type: 'placeOrder' },
});
