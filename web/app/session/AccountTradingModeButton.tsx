import { useTranslation } from 'react-i18next';
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { useAppStore } from '../../core/store';
import { Button } from '../ui/Button';
import { useCanTrade } from './useAccountExistence';

/** "Unified" or "Simple"; opens the trading-mode dialog. */
export function AccountTradingModeButton({ className }: { className?: string }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const mode = useAppStore((s) => s.accountTradingMode);
  if (mode === null || !canTrade) return null;
  return (
    <Button
      className={className}
      variant="neutral"
      size="sm"
      dataTestId="account-trading-mode-button"
      text={t(mode === AccountTradingMode.UNIFIED ? 'unified' : 'simple')}
      onClick={() => useAppStore.setState({ showAccountTradingModeModal: true })}
    />
  );
}
