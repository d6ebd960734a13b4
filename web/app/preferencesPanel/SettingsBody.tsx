// The panel's rows; their module loads once start-up is over, before anyone opens the panel.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { usePreference } from '../../core/preferences';
import { useAppStore } from '../../core/store';
import { useLayoutPreference } from '../../core/preferences/layout';
import { useAvailableLocales } from '../../stream/queries/localeAccess';
import { DATE_ORDERS, dateFormatLabel } from '../frame/LanguagePicker';
import { useChooseLanguage } from '../frame/useLanguageChoice';
import type { Locale } from '../i18n/locales';
import { useAccountExists } from '../session/useAccountExistence';
import { Icon } from '../ui/Icon';
import { Modal } from '../ui/Modal';
import { useResponsive } from '../ui/responsive';
import { Button } from '../ui/Button';
import { FillSoundRow } from './FillSoundRow';
import { ToggleRow } from './ToggleRow';
import { visibleSections, type RowSpec, type SectionSpec } from './rows';
import { flipDepositMethod, flipToggle, readToggle, reportChange, resetLayout } from './settingsActions';

const LOCALE_NAMES: Record<string, string> = {
  en: 'English',
  zh: '普通话',
  ko: '한국어',
  ja: '日本語',
  tr: 'Türkçe',
  es: 'Español',
  ru: 'Русский',
};

function OptionRow<T extends string>({
  id,
  label,
  value,
  options,
  onChoose,
}: {
  id: string;
  label: string;
  value: T;
  options: { value: T; text: string }[];
  onChoose: (v: T) => void;
}) {
  return (
    <div className="q-settings-row" data-testid={`settings-row-${id}`}>
      <span className="q-settings-icon" />
      <span className="q-settings-label">{label}</span>
      <span className="q-settings-options">
        {options.map((o) => (
          <button
            key={o.value}
            type="button"
            aria-pressed={o.value === value}
            className="q-settings-option"
            onClick={() => onChoose(o.value)}
          >
            {o.text}
          </button>
        ))}
      </span>
    </div>
  );
}

function ListRow({
  id,
  label,
  current,
  open,
  onOpen,
  options,
}: {
  id: string;
  label: string;
  current: string;
  open: boolean;
  onOpen: (o: boolean) => void;
  options: { key: string; text: string; chosen: boolean; choose: () => void }[];
}) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const timer = setTimeout(() => ref.current?.scrollIntoView?.({ behavior: 'smooth', block: 'nearest' }), 220);
    return () => clearTimeout(timer);
  }, [open]);
  return (
    <div className="q-settings-row q-settings-list" ref={ref}>
      <button
        type="button"
        className="q-settings-row-main"
        aria-expanded={open}
        data-testid={`settings-row-${id}`}
        onClick={() => onOpen(!open)}
      >
        <span className="q-settings-icon" />
        <span className="q-settings-label">{label}</span>
        <span className="q-settings-current">{current}</span>
        <Icon icon="chevron" className="q-size-14" />
      </button>
      {open && (
        <div role="listbox" className="q-settings-list-options">
          {options.map((o) => (
            <button
              key={o.key}
              type="button"
              role="option"
              aria-selected={o.chosen}
              onClick={() => {
                o.choose();
                onOpen(false);
              }}
            >
              {o.text} {o.chosen && <Icon icon="check" className="q-size-14" />}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

function Section({ section, children }: { section: SectionSpec; children: ReactNode }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(!section.collapsed);
  const ref = useRef<HTMLElement>(null);
  const headingId = `settings-section-heading-${section.key}`;
  const toggle = () => {
    const next = !open;
    setOpen(next);
    if (next) setTimeout(() => ref.current?.scrollIntoView?.({ behavior: 'smooth', block: 'nearest' }), 150);
  };
  return (
    <section ref={ref} data-section={section.key} aria-labelledby={headingId} className="q-settings-section">
      <button type="button" id={headingId} className="q-settings-heading" aria-expanded={open} onClick={toggle}>
        {t(section.headingKey).toUpperCase()}
        <Icon icon="chevron" className="q-size-12" style={open ? undefined : { transform: 'rotate(-90deg)' }} />
      </button>
      {open && <div className="q-settings-section-body">{children}</div>}
    </section>
  );
}

export function SettingsBody({ onClose }: { onClose: () => void }) {
  const { t, i18n } = useTranslation();
  const { isMobile } = useResponsive();
  const { pathname } = useLocation();
  const accountExists = useAccountExists();
  const locales = useAvailableLocales();
  const chooseLanguage = useChooseLanguage();
  // Subscribe to every value the rows show, so a change redraws them.
  useAppStore((s) => s.preferences);
  const [, setEditMode] = usePreference('customizableEditMode');
  const [placement, setPlacement] = usePreference('notificationPlacement');
  const [dateOrder, setDateOrder] = usePreference('dateFormatting');
  const [actionMode, setActionMode] = useLayoutPreference('actionFormDisplayMode');
  const [depositMethod] = useLayoutPreference('depositMethod');
  useLayoutPreference('lockInput');
  useLayoutPreference('orderBookAskBidRatio');
  useLayoutPreference('showFooter');
  const [openList, setOpenList] = useState<'language' | 'date' | null>(null);
  const [confirmReset, setConfirmReset] = useState(false);

  const row = (r: RowSpec): ReactNode => {
    const label = t(r.labelKey);
    switch (r.id) {
      case 'orderFilledSound':
        return <FillSoundRow key={r.id} label={label} />;
      case 'depositMethod':
        return <ToggleRow key={r.id} id={r.id} label={label} on={depositMethod === 'quorlin'} onToggle={flipDepositMethod} />;
      case 'customizableEditMode':
        return (
          <ActionRow
            key={r.id}
            id={r.id}
            label={label}
            action={t('edit')}
            onClick={() => {
              let next = false;
              setEditMode((v) => (next = !v));
              reportChange('customizableEditMode', next);
              onClose();
            }}
          />
        );
      case 'resetLayout':
        return (
          <ActionRow
            key={r.id}
            id={r.id}
            label={label}
            action={t('reset')}
            onClick={() => {
              reportChange('resetLayout', 'triggered');
              setConfirmReset(true);
            }}
          />
        );
      case 'actionFormDisplayMode':
        return (
          <OptionRow
            key={r.id}
            id={r.id}
            label={label}
            value={actionMode}
            options={[
              { value: 'side_panel', text: t('side_panel') },
              { value: 'modal', text: t('modal') },
            ]}
            onChoose={(v) => {
              if (v !== 'side_panel' && v !== 'modal') return;
              setActionMode(v);
              reportChange('actionFormDisplayMode', v);
              // An open modify or close form moves into its pop-up, so the panel makes way.
              if (v === 'modal' && useAppStore.getState().displayedForm.type !== 'placeOrder') onClose();
            }}
          />
        );
      case 'notificationPlacement':
        return (
          <OptionRow
            key={r.id}
            id={r.id}
            label={label}
            value={placement}
            options={[
              { value: 'bottom-left', text: t('bottom_left') },
              { value: 'bottom-right', text: t('bottom_right') },
            ]}
            onChoose={(v) => {
              if (v !== 'bottom-left' && v !== 'bottom-right') return;
              setPlacement(v);
              reportChange('notificationPlacement', v);
            }}
          />
        );
      case 'language':
        return (
          <ListRow
            key={r.id}
            id={r.id}
            label={label}
            current={LOCALE_NAMES[i18n.language] ?? i18n.language}
            open={openList === 'language'}
            onOpen={(o) => setOpenList(o ? 'language' : null)}
            options={locales.map((l) => ({
              key: l.code,
              text: LOCALE_NAMES[l.code] ?? l.code,
              chosen: i18n.language === l.code,
              choose: () => chooseLanguage(l.code as Locale),
            }))}
          />
        );
      case 'dateFormatting':
        return (
          <ListRow
            key={r.id}
            id={r.id}
            label={label}
            current={dateFormatLabel(dateOrder)}
            open={openList === 'date'}
            onOpen={(o) => setOpenList(o ? 'date' : null)}
            options={DATE_ORDERS.map((o) => ({ key: o, text: dateFormatLabel(o), chosen: dateOrder === o, choose: () => setDateOrder(o) }))}
          />
        );
      default:
        return (
          <ToggleRow key={r.id} id={r.id} label={label} on={readToggle(r.id)} onToggle={() => flipToggle(r.id)} fun={r.id === 'funMode'} />
        );
    }
  };

  return (
    <>
      {visibleSections({ accountExists, isPhone: isMobile, onTradePage: pathname.startsWith('/trade') }).map((s) => (
        <Section key={s.key} section={s}>
          {s.rows.map(row)}
        </Section>
      ))}
      <Modal
        open={confirmReset}
        onOpenChange={setConfirmReset}
        title={t('confirm_reset_layout')}
        dataTestId="confirm-reset-layout"
        buttons={
          <>
            <Button variant="neutral" text={t('cancel')} onClick={() => setConfirmReset(false)} />
            <Button
              text={t('confirm')}
              onClick={() => {
                resetLayout();
                setConfirmReset(false);
              }}
            />
          </>
        }
      />
    </>
  );
}

function ActionRow({ id, label, action, onClick }: { id: string; label: string; action: string; onClick: () => void }) {
  return (
    <button type="button" className="q-settings-row q-settings-action" data-testid={`settings-row-${id}`} onClick={onClick}>
      <span className="q-settings-icon" />
      <span className="q-settings-label">{label}</span>
      <span className="q-settings-action-text">{action}</span>
    </button>
  );
}

/** The gear button of the navigation bar and the panel it opens. */
