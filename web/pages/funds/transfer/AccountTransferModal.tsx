// A transfer between the wallet's own accounts (and into a pool it operates): no fee and no
// wallet prompt. Public pools take transfers as donations; frozen pools take none.
import { formatAssetAmount } from '../../../core/format/numberFormat';
import Decimal from 'decimal.js';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { Input } from '../../../app/ui/Input';
import { Modal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import type { Account } from '../../../api/models';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { useL1Accounts } from '../../../stream/queries/accountQueries';
import { AccountType, RouteType } from '../../../trading/orderModel/accountEnums';
import { PublicPoolStatus } from '../../../trading/orderModel/enums';
import { toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import '../funds.css';
import { SelectDropdown } from '../shared/SelectDropdown';
import { useWithdrawAssetOptions } from '../shared/useWithdrawAssetOptions';
import { AssetChoice } from './AssetChoice';
import { isTransferCancelled, runTransfer } from '../../../tx/builders/runTransfer';
import { clampToBalance, cutDown } from './transferMath';
import { useDialogSignal } from '../../../app/ui/useDialogSignal';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';

// The target's new collateral usually shows at once; the list is read a bounded number of times.
const REFRESH_READS = 10;
const REFRESH_WAIT_MS = 1_000;

type Row = Account;
const indexOf = (a: Row) => a.index ?? a.account_index;
const isPool = (a: Row) => a.account_type === AccountType.Public || a.account_type === AccountType.QuorlinPublic;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

function close() {
  useAppStore.setState({ transferModalToAccountIndex: 0, showTransferModal: false });
}

export function AccountTransferModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.transferModalToAccountIndex !== 0);
  return (
    <Modal open={open} onOpenChange={(o) => !o && close()} title={t('transfer')} dataTestId="account-transfer-modal">
      {open && <AccountTransferContent />}
    </Modal>
  );
}

function AccountTransferContent() {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const target = useAppStore((s) => s.transferModalToAccountIndex);
  const address = useAppStore((s) => s.l1Address);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const dialogSignal = useDialogSignal(useAppStore((s) => s.transferModalToAccountIndex !== 0));
  const once = useSingleFlight();
  const accounts = useL1Accounts().data ?? [];
  const assets = useWithdrawAssetOptions();
  const [amount, setAmount] = useState('');
  const [busy, setBusy] = useState(false);

  const nameOf = (a: Row) =>
    a.account_type === AccountType.Main ? t('main_account') : a.name || t('account_index', { index: indexOf(a) });
  const current = accounts.find((a) => indexOf(a) === accountIndex);
  const targetRow = accounts.find((a) => indexOf(a) === target);
  const choices = accounts.filter(
    (a) => indexOf(a) !== accountIndex && (a.account_type === AccountType.Main || a.account_type === AccountType.Sub),
  );
  const toPool = targetRow !== undefined && isPool(targetRow);
  const frozen = toPool && targetRow?.pool_info?.status === PublicPoolStatus.Frozen;
  const minimum = Number(assets.assetMeta?.min_transfer_amount ?? 0);
  const balance = assets.availableBalance;
  const value = new Decimal(amount || 0);
  const belowMinimum = (!value.isZero() && value.lt(minimum)) || balance < minimum;
  const disabled = !exists || !accountIndex || !target || value.isZero() || frozen || belowMinimum || value.gt(balance) || busy;

  const submit = async () => {
    setBusy(true);
    const before = targetRow?.collateral;
    try {
      await runTransfer(
        {
          accountIndex,
          toAccountIndex: target,
          assetId: assets.selectedAssetId,
          fromRouteType: assets.routeType,
          toRouteType: assets.routeType,
          assetAmount: toScaledInteger(amount, assets.assetMeta?.decimals ?? 6),
          usdcFee: 0,
        },
        { signal: dialogSignal() },
      );
      let list: Row[] = accounts;
      for (let read = 0; read < (assets.routeType === RouteType.Perps ? REFRESH_READS : 1); read++) {
        await sleep(REFRESH_WAIT_MS);
        list = (await apiRegistry.accountApi.account({ by: 'l1_address', value: address })).accounts;
        if (list.find((a) => indexOf(a) === target)?.collateral !== before) break;
      }
      queryClient.setQueryData(['account', address], list);
      void queryClient.invalidateQueries({ queryKey: ['explorerAccount'] });
      analytics.track(EVENTS.SUB_ACCOUNT_TRANSFER_SUBMITTED, {
        asset: assets.assetSymbol,
        amount: toScaledInteger(amount, assets.assetMeta?.decimals ?? 6),
      });
      toast.success(t('transfer_successful'));
    } catch (e) {
      if (!isTransferCancelled(e)) void toastApiError(e);
    } finally {
      setBusy(false);
      close();
    }
  };

  return (
    <div className="qf-stack" data-testid="account-transfer">
      <div className="qf-field">
        <span className="qf-label">{t('transfer_sub_accounts_from')}</span>
        <Input
          aria-label={t('transfer_sub_accounts_from')}
          value={current ? nameOf(current) : String(accountIndex)}
          readOnly
          data-testid="account-transfer-from"
        />
      </div>
      <div className="qf-field">
        <span className="qf-label">{t('transfer_sub_accounts_to')}</span>
        <SelectDropdown
          dataTestId="account-transfer-to"
          selectedOption={String(target)}
          triggerProps={{
            className: 'qf-full',
            'aria-label': t('transfer_sub_accounts_to'),
            text: targetRow ? nameOf(targetRow) : String(target),
          }}
          options={[...choices, ...(toPool && targetRow ? [targetRow] : [])].map((a) => ({
            key: String(indexOf(a)),
            text: `${nameOf(a)} (${t('available')}: $${cutDown(a.collateral ?? 0, 2)})`,
            triggerText: nameOf(a),
            onClick: () => useAppStore.setState({ transferModalToAccountIndex: indexOf(a) }),
          }))}
        />
      </div>
      <AssetChoice assets={assets} dataTestId="account-transfer-asset" />
      <Input
        aria-label="Amount"
        inputMode="decimal"
        placeholder={(0).toFixed(assets.assetDecimals)}
        value={amount}
        data-testid="account-transfer-amount"
        disabled={balance === 0 || balance < minimum}
        onChange={(e) => {
          const text = sanitizeDecimalText(e.target.value, assets.assetDecimals);
          if (text !== null) setAmount(clampToBalance(text, balance, assets.assetDecimals));
        }}
        rightSlot={
          <button type="button" className="qf-max" onClick={() => setAmount(cutDown(balance, assets.assetDecimals))}>
            {t('max')}
          </button>
        }
      />
      <p className="qf-explain">
        {t('available')}:{' '}
        <span data-testid="account-transfer-available">
          {balance === undefined || balance === null ? '-' : formatAssetAmount(balance, { decimals: assets.assetDecimals })}
        </span>{' '}
        {assets.assetSymbol}
      </p>
      {toPool && (
        <p className="qf-banner" role="alert">
          {t('transfer_pp_warning')}
        </p>
      )}
      {frozen && (
        <p className="qf-warning" role="alert">
          {t('frozen_pp_warning')}
        </p>
      )}
      {belowMinimum && (
        <p className="qf-warning" role="alert">
          {t('transfer_min_amount', { amount: `${minimum} ${assets.assetSymbol}` })}
        </p>
      )}
      {exists && (
        <Button
          className="qf-full"
          dataTestId="account-transfer-submit"
          text={t('transfer')}
          disabled={disabled}
          isLoading={busy}
          onClick={() => once((done) => void submit().finally(done))}
        />
      )}
    </div>
  );
}
