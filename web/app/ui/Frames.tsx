import { useEffect, type HTMLAttributes, type ReactNode } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { useResponsive } from './responsive';
import { Icon } from './Icon';
import { appSettings } from '../settings';

const Corners = () => (
  <>
    <span className="q-corner q-corner-tl" aria-hidden="true" />
    <span className="q-corner q-corner-tr" aria-hidden="true" />
    <span className="q-corner q-corner-bl" aria-hidden="true" />
    <span className="q-corner q-corner-br" aria-hidden="true" />
  </>
);

export function StatBox({
  layout = 'column',
  className,
  children,
  ...rest
}: HTMLAttributes<HTMLDivElement> & { layout?: 'column' | 'row' }) {
  return (
    <div {...rest} className={mergeClassNames('q-statbox', `q-statbox-${layout}`, className)}>
      <Corners />
      {children}
    </div>
  );
}

export function CornerFrame({
  title,
  subtitle,
  withCorners = true,
  className,
  children,
  ...rest
}: Omit<HTMLAttributes<HTMLDivElement>, 'title'> & { title?: ReactNode; subtitle?: ReactNode; withCorners?: boolean }) {
  const { isMobile } = useResponsive();
  return (
    <div {...rest} className={mergeClassNames('q-statbox q-corner-frame', className)}>
      {withCorners && <Corners />}
      {/* The frame heads the pages that draw their own header, so its title is the page's heading. */}
      {title != null && <h1 className="q-corner-frame-title">{title}</h1>}
      {subtitle != null && <div className={mergeClassNames('q-corner-frame-subtitle', isMobile && 'q-text-center')}>{subtitle}</div>}
      {children}
    </div>
  );
}

/** Dims the page under the navigation bar and blocks scrolling behind it while shown. */
export function MobileMenuOverlay({ isVisible, onClick }: { isVisible: boolean; onClick?: () => void }) {
  useEffect(() => {
    if (!isVisible) return;
    document.body.classList.add('modal-open');
    return () => document.body.classList.remove('modal-open');
  }, [isVisible]);
  if (!isVisible) return null;
  return <div className="q-mobile-overlay" role="presentation" onClick={onClick} data-testid="mobile-menu-overlay" />;
}

export function SocialLinks({ className }: { className?: string }) {
  const links = [
    { icon: 'discord', href: appSettings.discordUrl, label: 'Discord' },
    { icon: 'twitter', href: appSettings.twitterUrl, label: 'X' },
    { icon: 'telegram', href: appSettings.telegramUrl, label: 'Telegram' },
  ].filter((l) => l.href);
  return (
    <div className={mergeClassNames('q-social-links', className)}>
      {links.map((l) => (
        <a key={l.icon} href={l.href} target="_blank" rel="noopener noreferrer" aria-label={l.label}>
          <Icon icon={l.icon} className="q-size-16" />
        </a>
      ))}
    </div>
  );
}
