// One console card: a row of the function table as a form that runs it and shows its result.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useConnectWallet } from '../../../app/session/walletHooks';
import { useWalletAccount } from '../../../app/session/walletLayer';
import { Button, TextButton } from '../../../app/ui/Button';
import { Icon } from '../../../app/ui/Icon';
import { Input } from '../../../app/ui/Input';
import { toast } from '../../../app/ui/toast';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { selectPositions } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { copyToClipboard } from '../../../core/clipboard';
import { captureException } from '../../../core/errorReporting';
import { failureText } from '../../../app/funds/contracts/failureText';
import { SelectDropdown } from '../shared/SelectDropdown';
import type { GatewayFunction, GatewayInput } from './gatewayFunctions';
import { assetHidden, CUSTOM_TOKEN, executeMethod, formatResult, USDC_ASSET, validateInputs, type GatewayValues } from './runGatewayCall';
import { getAvailableTokens } from './tokenRescue';
import { rescueConfig, useGatewayDeps } from './useGatewayDeps';

const ACCOUNT_PREFILLED = new Set(['burnShares', 'createOrder', 'withdraw', 'cancelAllOrders']);
const CUSTOM_TOKEN_KEY = '_customTokenAddress';
type Outcome = { ok: true; text: string } | { ok: false; text: string } | null;

function initialValues(row: GatewayFunction, wallet: string, accountIndex: number): GatewayValues {
  const values: GatewayValues = {};
  if (row.name === 'withdrawPendingBalance' && wallet) values.Owner = wallet;
  if (ACCOUNT_PREFILLED.has(row.name) && accountIndex > 0) values.AccountIndex = String(accountIndex);
  if (row.name === 'deposit' || row.name === 'withdraw') values.RouteType = '0';
  return values;
}

export function GatewayCard({ row }: { row: GatewayFunction }) {
  const { t } = useTranslation();
  const deps = useGatewayDeps();
  const { address } = useWalletAccount();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const { connectWallet } = useConnectWallet();
  const [open, setOpen] = useState(false);
  const [values, setValues] = useState<GatewayValues>(() => initialValues(row, address ?? '', accountIndex));
  const [errors, setErrors] = useState<Record<string, string>>({});
  const [running, setRunning] = useState(false);
  const once = useSingleFlight();
  const [outcome, setOutcome] = useState<Outcome>(null);
  const needsWallet = row.type === 'write' && !deps.walletConnected;
  const testId = `gateway-${row.name}`;

  const toggle = () => {
    analytics.track(EVENTS.GATEWAY_ACTIONS_INTERACTED, { methodName: row.name, methodType: row.type, action: open ? 'closed' : 'opened' });
    if (!open) setValues((v) => ({ ...initialValues(row, address ?? '', accountIndex), ...v }));
    setOpen(!open);
  };

  const change = (label: string, value: string) => {
    setErrors(({ [label]: _gone, ...rest }) => rest);
    setValues((v) => {
      const next = { ...v, [label]: value };
      if (label === 'Chain') {
        delete next.Token;
        delete next[CUSTOM_TOKEN_KEY];
      }
      if (label === 'RouteType' && value === '0') next.Asset = USDC_ASSET;
      return next;
    });
  };

  const copy = () => {
    const copied = () => {
      analytics.track(EVENTS.GATEWAY_COPY_BUTTON_CLICKED, { methodName: row.name, methodType: row.type });
      toast.success('Result copied');
    };
    copyToClipboard(outcome ? outcome.text : 'No result available').then(copied, captureException);
  };

  const run = async () => {
    const found = validateInputs(row, values);
    setErrors(found);
    setRunning(true);
    try {
      if (Object.keys(found).length > 0) throw new Error('Validation failed');
      const value = await executeMethod(row, values, deps);
      const text = formatResult(value);
      setOutcome({ ok: true, text });
      analytics.track(EVENTS.GATEWAY_FUNCTION_EXECUTED, { methodName: row.name, methodType: row.type, inputs: values, success: true });
    } catch (error) {
      const text = error instanceof Error || (error && typeof error === 'object') ? failureText(error) : 'Unknown error';
      setOutcome({ ok: false, text });
      analytics.track(EVENTS.GATEWAY_FUNCTION_EXECUTED, {
        methodName: row.name,
        methodType: row.type,
        inputs: values,
        success: false,
        error: text,
      });
    } finally {
      setRunning(false);
    }
  };

  return (
    <section className="qg-card" data-testid={testId}>
      <div className="qg-card-header">
        <button type="button" className="qg-card-toggle" aria-expanded={open} onClick={toggle} data-testid={`${testId}-toggle`}>
          <span className="qg-card-name">{row.name}</span>
          <Icon icon="chevron" className={open ? 'q-size-16 qg-chevron-open' : 'q-size-16'} />
        </button>
        <TextButton text={<Icon icon="copy" className="q-size-16" />} aria-label={`Copy ${row.name} result`} onClick={copy} />
      </div>
      {open && (
        <div className="qg-card-body">
          <p className="qg-description">{row.description}</p>
          {needsWallet && (
            <div className="qg-wallet-box" data-testid={`${testId}-wallet-required`}>
              <span>Wallet connection required for write operations</span>
              <Button size="sm" variant="secondary" text="Connect Wallet" onClick={connectWallet} />
            </div>
          )}
          {row.inputs.map((input) => (
            <GatewayField
              key={input.label}
              row={row}
              input={input}
              values={values}
              error={errors[input.label]}
              customError={errors[CUSTOM_TOKEN_KEY]}
              disabled={needsWallet}
              onChange={change}
              testId={testId}
            />
          ))}
          <Button
            size="sm"
            variant="primary"
            dataTestId={`${testId}-run`}
            text={running ? 'Loading...' : t(row.type === 'read' ? 'read_as_proxy' : 'write_as_proxy')}
            disabled={running || needsWallet}
            onClick={() => once((done) => void run().finally(done))}
          />
          {outcome && (
            <p className="qg-result" data-testid={`${testId}-result`}>
              Result: <span className={outcome.ok ? 'qg-ok' : 'qg-error'}>{outcome.text}</span>
            </p>
          )}
        </div>
      )}
    </section>
  );
}

interface FieldProps {
  row: GatewayFunction;
  input: GatewayInput;
  values: GatewayValues;
  error?: string;
  customError?: string;
  disabled: boolean;
  testId: string;
  onChange(label: string, value: string): void;
}

function GatewayField({ row, input, values, error, customError, disabled, testId, onChange }: FieldProps) {
  const { t } = useTranslation();
  const deps = useGatewayDeps();
  const positions = useAppStore(selectPositions);
  const value = values[input.label] ?? '';
  const fieldId = `${testId}-${input.label.replace(/\s+/g, '-')}`;
  if (input.customComponent === 'assetSelect' && assetHidden(row, values)) return null;

  const select = (options: { value: string; label: string }[]) => (
    <SelectDropdown
      dataTestId={fieldId}
      selectedOption={value}
      triggerProps={{ disabled, 'aria-label': input.label, ...(value ? {} : { text: input.placeholder }) }}
      options={options.map((o) => ({ key: o.value, text: o.label, onClick: () => onChange(input.label, o.value) }))}
    />
  );

  let control;
  if (input.type === 'select') control = select(input.options ?? []);
  else if (input.customComponent === 'marketSelect')
    control = select(
      Object.values(deps.markets).map((m) => {
        // A forced order is reduce-only, so the account's open position is shown beside its market.
        const open =
          row.name === 'createOrder'
            ? Object.values(positions ?? {}).find((p) => p.market_id === m.market_id && p.position !== 0)
            : undefined;
        return {
          value: String(m.market_id),
          label: open ? `${m.symbol} (${open.position} ${t(open.sign > 0 ? 'long' : 'short')})` : m.symbol,
        };
      }),
    );
  else if (input.customComponent === 'assetSelect')
    control = select(Object.values(deps.assets).map((a) => ({ value: String(a.asset_id), label: a.symbol })));
  else if (input.customComponent === 'chainTokenSelect')
    control = select([
      ...getAvailableTokens(rescueConfig, Number(values.Chain)).map((tk) => ({ value: tk.address, label: tk.displayText })),
      { value: CUSTOM_TOKEN, label: 'Custom Token Address' },
    ]);
  else {
    const symbol = deps.assets[Number(assetHidden(row, values) ? USDC_ASSET : (values.Asset ?? USDC_ASSET))]?.symbol;
    const amountOf =
      (row.name === 'deposit' && input.label === 'Amount') ||
      (row.name === 'withdraw' && input.label === 'BaseAmount') ||
      (row.name === 'withdrawPendingBalance' && input.label === 'Amount');
    const placeholder = amountOf && symbol ? `Amount in ${symbol}` : input.placeholder;
    control = (
      <Input
        value={value}
        placeholder={placeholder}
        disabled={disabled}
        aria-label={input.label}
        data-testid={fieldId}
        inputMode={input.type === 'number' ? 'decimal' : undefined}
        onChange={(e) => {
          const next = e.target.value;
          if (input.type === 'number' && next && !/^\d*\.?\d*$/.test(next)) return;
          onChange(input.label, next);
        }}
      />
    );
  }

  return (
    <label className="qg-field">
      <span className="qg-field-label">{input.label}</span>
      {control}
      {error && <span className="qg-field-error">{error}</span>}
      {input.customComponent === 'chainTokenSelect' && value === CUSTOM_TOKEN && (
        <>
          <Input
            value={values[CUSTOM_TOKEN_KEY] ?? ''}
            placeholder="Enter custom token contract address (0x...)"
            disabled={disabled}
            aria-label="Custom token address"
            onChange={(e) => onChange(CUSTOM_TOKEN_KEY, e.target.value)}
          />
          {customError && <span className="qg-field-error">{customError}</span>}
        </>
      )}
    </label>
  );
}
