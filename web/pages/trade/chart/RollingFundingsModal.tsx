import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { Modal } from '../../../app/ui/Modal';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import type { RollDisplay } from './rollDisplay';
import { RollStepBar } from './RollStepBar';

const ROLL_DOCS_PATH = '/trading/real-world-assets-rwas/futures-contract-price-rolling-mechanism';
// The price-oracle network's public explorer is a deployment setting.
const oracleExplorer = (import.meta.env as Record<string, string | undefined>).VITE_LINK_ORACLE_EXPLORER ?? '';

/** The explorer's search for a contract symbol; the symbol comes from the exchange, so it is encoded. */
function oracleSearchUrl(symbol: string): string | null {
  if (!oracleExplorer) return null;
  const url = new URL(oracleExplorer);
  url.searchParams.set('search', symbol);
  return url.toString();
}

const signedPct = (v: number | undefined) => (v === undefined ? '-' : `${v > 0 ? '+' : v < 0 ? '-' : ''}${Math.abs(v).toFixed(4)}%`);

function ContractLink({ symbol }: { symbol: string }) {
  const href = oracleSearchUrl(symbol);
  if (!href) return <span>{symbol}</span>;
  return (
    <a
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      onClick={() => analytics.track('Rolling Fundings Pyth Link Clicked', { symbol })}
    >
      {symbol}
    </a>
  );
}

function RollSummaryCard({ displayData: d, priceDecimals }: { displayData: RollDisplay; priceDecimals: number }) {
  const { t } = useTranslation();
  if (!d.nextContractSymbol) return <div className="qt-card" data-testid="roll-summary" />;
  const delta = d.estIndexDelta;
  return (
    <div className="qt-card" data-testid="roll-summary">
      <div>
        <ContractLink symbol={d.currentContractSymbol} /> → <ContractLink symbol={d.nextContractSymbol} />{' '}
        <span className="q-fg-tertiary">{d.rollDateRangeLabel}</span>
      </div>
      <div>
        {t('tracking')} / {t('index_composition')}
        <div className="qt-weight-bar">
          <span style={{ width: `${d.nextWeightPercent}%` }} />
        </div>
        {d.nextWeightPercent}%
      </div>
      <div>
        {t('roll_progress')} / {t('step_x_of_y', { current: d.currentStep, total: d.totalSteps })}
        <RollStepBar steps={d.steps} />
      </div>
      <div>
        {t('est_funding_rate_for_next_hour_short')}: {signedPct(d.estFundingFeeForNextStep)}
      </div>
      <div>
        {t('est_index_delta_pair', { next: d.nextContractSymbol, current: d.currentContractSymbol })}:{' '}
        {delta == null ? '-' : `${delta > 0 ? '+' : ''}${delta.toFixed(priceDecimals)}`}
      </div>
    </div>
  );
}

export function RollingFundingsModal({
  open,
  onOpenChange,
  displayData,
  priceDecimals,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  displayData: RollDisplay;
  priceDecimals: number;
}) {
  const { t } = useTranslation();
  const docs = PRODUCT_LINKS.documentation ? `${PRODUCT_LINKS.documentation}${ROLL_DOCS_PATH}` : null;
  const header = [
    `${t('contract_roll_in_progress')} ${displayData.marketSymbol}`,
    t('step_x_of_y', { current: displayData.currentStep, total: displayData.totalSteps }),
    displayData.nextRollDateLabel,
  ]
    .filter(Boolean)
    .join(' · ');
  return (
    <Modal
      open={open}
      onOpenChange={onOpenChange}
      title={t('rolling_fundings')}
      dataTestId="rolling-fundings-modal"
      className="qt-modal-480"
    >
      <p>
        {docs ? (
          <a href={docs} target="_blank" rel="noopener noreferrer">
            {t('rolling_fundings_explanation')}
          </a>
        ) : (
          t('rolling_fundings_explanation')
        )}
      </p>
      <div>
        {header} <span className="qt-badge">{t('ongoing')}</span>
      </div>
      <RollSummaryCard displayData={displayData} priceDecimals={priceDecimals} />
    </Modal>
  );
}
