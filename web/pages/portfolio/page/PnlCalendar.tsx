// The PnL calendar: a month of daily amounts, green and red days and totals. An account's shows its daily
// PnL and the fees saved per day; a pool's shows its daily returns.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { useResponsive } from '../../../app/ui/responsive';
import { formatCurrency, formatPercent } from '../../../core/format/numberFormat';
import type { Timeline } from '../../../core/preferences/schema';
import { useAppStore } from '../../../core/store/appStore';
import { computeFeeSavings } from '../../../trading/fees/venues';
import {
  calendarCells,
  dailyChanges,
  dailyReturnsByDay,
  dayOfMonth,
  DAYS_PER_WEEK,
  PNL_CALENDAR_START,
} from '../../../trading/portfolio/calendarGrid';
import { useAccountPnl, useCalendarMonth } from '../../../stream/pools/portfolioStats';
import { computeCalendarStats, pnlCellIntensity } from '../../../trading/portfolio/pnlStats';
import { useAccountPnlQuery } from '../../../stream/queries/pnlQueries';
import { usePublicPoolAccount } from '../../../stream/queries/poolQueries';
import '../../../app/styles/portfolio.css';
import './pnlCalendar.css';

const WEEKDAYS = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
const DAY_S = 86_400;
const compact = (v: number) => formatCurrency(v, true, 2, true);

function cellColour(amount: number | undefined, isPool: boolean) {
  const a = pnlCellIntensity(amount ?? null, isPool);
  if (!amount) return `rgba(31,31,36,${a})`;
  return amount > 0 ? `rgba(17,108,75,${a})` : `rgba(130,31,46,${a})`;
}

function PnlCalendarDay({
  day,
  colStart,
  amount,
  savedFee,
  isPublicPool,
}: {
  day: number;
  colStart: number;
  amount?: number;
  savedFee?: number;
  isPublicPool?: boolean;
}) {
  const { t } = useTranslation();
  return (
    <div
      className="qp-cal-day"
      style={{ gridColumnStart: colStart, background: cellColour(amount, !!isPublicPool) }}
      data-testid={`pnl-calendar-day-${dayOfMonth(day)}`}
    >
      <span className={amount ? (amount > 0 ? 'qp-up' : 'qp-down') : undefined}>{dayOfMonth(day)}</span>
      {amount !== undefined && <span data-testid="pnl-calendar-amount">{isPublicPool ? formatPercent(amount) : compact(amount)}</span>}
      {amount !== undefined && savedFee !== undefined && (
        <span className="qp-muted" title={t('estimated_fees')}>
          {compact(savedFee)}
        </span>
      )}
    </div>
  );
}

function PnlCalendarDaysBar({ positiveDays, negativeDays, totalDays }: { positiveDays: number; negativeDays: number; totalDays: number }) {
  const { t } = useTranslation();
  return (
    <>
      <div className="qp-cal-bar" data-testid="pnl-calendar-days-bar">
        <span>
          <b data-testid="pnl-calendar-green-days">{positiveDays}</b> {t('green_days')}
        </span>
        <span>{t('days_performance')}</span>
        <span>
          <b data-testid="pnl-calendar-red-days">{negativeDays}</b> {t('red_days')}
        </span>
      </div>
      <div className="qp-cal-meter">
        {positiveDays > 0 && <span className="qp-cal-green" style={{ width: `${(positiveDays / totalDays) * 100}%` }} />}
        {negativeDays > 0 && <span className="qp-cal-red" style={{ width: `${(negativeDays / totalDays) * 100}%` }} />}
      </div>
    </>
  );
}

function PnlCalendarTotals({ totalProfit, totalLoss }: { totalProfit: number; totalLoss: number }) {
  const { t } = useTranslation();
  return (
    <div className="qp-cal-totals">
      <span>
        {t('total_profit')} <b data-testid="pnl-calendar-total-profit">{compact(totalProfit)}</b>
      </span>
      <span>
        {t('net_profit')} <b data-testid="pnl-calendar-net-profit">{compact(totalProfit - Math.abs(totalLoss))}</b>
      </span>
      <span>
        {t('total_loss')} <b data-testid="pnl-calendar-total-loss">{compact(totalLoss)}</b>
      </span>
    </div>
  );
}

interface CalendarData {
  data: Record<number, number>;
  savedFees: Record<number, number>;
  isAtCurrentMonth: boolean;
  currentMonth: Date;
  onChangeMonth: (month: Date) => void;
  daysInMonth: readonly number[];
  isPublicPool: boolean;
}

function PnlCalendarContent({ data, savedFees, isAtCurrentMonth, currentMonth, onChangeMonth, daysInMonth, isPublicPool }: CalendarData) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const stats = computeCalendarStats(data, daysInMonth);
  const negativeDays = stats.totalDays - stats.positiveDays;
  const canGoBack = currentMonth.getTime() > PNL_CALENDAR_START * 1000;
  const move = (by: number) => onChangeMonth(new Date(currentMonth.getFullYear(), currentMonth.getMonth() + by, 1));
  const title = currentMonth.toLocaleDateString('en-US', { month: 'long', year: 'numeric' }).toUpperCase();
  const totals = !isPublicPool && <PnlCalendarTotals totalProfit={stats.totalProfit} totalLoss={stats.totalLoss} />;
  return (
    <>
      <div className="qp-cal-nav">
        {canGoBack ? (
          <button type="button" className="qp-icon-button" aria-label="Previous month" onClick={() => move(-1)}>
            ‹
          </button>
        ) : (
          <span />
        )}
        <span data-testid="pnl-calendar-month">{title}</span>
        {!isAtCurrentMonth ? (
          <button type="button" className="qp-icon-button" aria-label="Next month" onClick={() => move(1)}>
            ›
          </button>
        ) : (
          <span />
        )}
      </div>
      {isMobile && <hr className="qp-cal-separator" />}
      <PnlCalendarDaysBar positiveDays={stats.positiveDays} negativeDays={negativeDays} totalDays={stats.totalDays} />
      {isMobile && totals && (
        <>
          <hr className="qp-cal-separator" />
          {totals}
        </>
      )}
      <p className="qp-muted">{t(isPublicPool ? 'qlp_calendar_description' : 'pnl_calendar_description')}</p>
      <div className="qp-cal-grid" style={{ gridTemplateColumns: `repeat(${DAYS_PER_WEEK}, 1fr)` }}>
        {WEEKDAYS.map((d) => (
          <span key={d} className="qp-cal-weekday">
            {d}
          </span>
        ))}
        {calendarCells(daysInMonth).map((cell, i) =>
          cell ? (
            <PnlCalendarDay
              key={cell.day}
              day={cell.day}
              colStart={cell.colStart}
              amount={data[cell.day]}
              savedFee={savedFees[cell.day]}
              isPublicPool={isPublicPool}
            />
          ) : (
            <div key={`blank-${i}`} className="qp-cal-blank" />
          ),
        )}
      </div>
      {!isMobile && totals}
    </>
  );
}

function PnlCalendarModal({ onClose, ...data }: CalendarData & { onClose: () => void }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const title = `${data.isPublicPool ? 'QLP' : 'PnL'} ${t('performance')}`;
  return (
    <ResponsiveModal
      open
      onOpenChange={(o) => !o && onClose()}
      title={isMobile ? undefined : title}
      dataTestId="pnl-calendar-modal"
      className="qp-cal-modal"
    >
      <PnlCalendarContent {...data} />
    </ResponsiveModal>
  );
}

/** The account's calendar: its daily PnL of the chosen kind and, for trading kinds, the fees saved each day. */
export function PnlCalendar({ onClose, selectedType = 'total_pnl' }: { onClose: () => void; selectedType?: string }) {
  const { currentMonth, setCurrentMonth, isAtCurrentMonth, daysInMonth } = useCalendarMonth();
  const values = useAccountPnl(daysInMonth, { type: selectedType });
  const raw = useAccountPnlQuery('all-time', { refresh: false });
  const tier = useAppStore((s) => s.userTierName);
  const amounts = useMemo(() => dailyChanges(values.data, daysInMonth), [values.data, daysInMonth]);
  const savedFees = useMemo(() => {
    if (selectedType === 'pool_pnl' || selectedType === 'staking_pnl') return {};
    const points = raw.data?.pnl ?? [];
    const out: Record<number, number> = {};
    points.forEach((p, i) => {
      const day = i === points.length - 1 ? p.timestamp - (p.timestamp % DAY_S) : p.timestamp - DAY_S;
      const fee = computeFeeSavings({ selectedVolume: p.volume, userTier: tier });
      if (fee !== null) out[day] = fee;
    });
    return out;
  }, [raw.data, tier, selectedType]);
  return (
    <PnlCalendarModal
      onClose={onClose}
      data={amounts}
      savedFees={savedFees}
      isAtCurrentMonth={isAtCurrentMonth}
      currentMonth={currentMonth}
      onChangeMonth={setCurrentMonth}
      daysInMonth={daysInMonth}
      isPublicPool={false}
    />
  );
}

const NO_FEES = {};

/** A pool's calendar: its daily returns from its account record; nothing until the record has loaded. */
export function PoolPnlCalendar({ publicPoolIndex, onClose }: { publicPoolIndex: number; onClose: () => void }) {
  const { currentMonth, setCurrentMonth, isAtCurrentMonth, daysInMonth } = useCalendarMonth();
  const pool = usePublicPoolAccount(publicPoolIndex);
  const returns = pool.data?.pool_info?.daily_returns;
  const data = useMemo(() => dailyReturnsByDay(returns, daysInMonth), [returns, daysInMonth]);
  if (!pool.data) return null;
  return (
    <PnlCalendarModal
      onClose={onClose}
      data={data}
      savedFees={NO_FEES}
      isAtCurrentMonth={isAtCurrentMonth}
      currentMonth={currentMonth}
      onChangeMonth={setCurrentMonth}
      daysInMonth={daysInMonth}
      isPublicPool
    />
  );
}
