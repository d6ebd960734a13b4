import { memo, type HTMLAttributes } from 'react';
import { BUILT_IN_ICONS, isSafeImageSource, networkLogoIcons, type IconSource } from './icons';
import { mergeClassNames } from './mergeClassNames';
import { appSettings } from '../settings';
import { useTokenIconMap } from './tokenIcons';

const STATIC_ICONS: Record<string, IconSource> = { ...BUILT_IN_ICONS, ...networkLogoIcons(appSettings.assetHost) };

export function lookupIcon(name: string, tokenIcons: Record<string, string> = {}): IconSource | undefined {
  const token = tokenIcons[name];
  if (token) return { src: token };
  return STATIC_ICONS[name];
}

export interface IconProps extends HTMLAttributes<HTMLElement> {
  icon: string;
  className?: string;
}

/** A named icon; an unknown name is drawn as a round image of that address (https or data only). */
export const Icon = memo(function Icon({ icon, className, ...rest }: IconProps) {
  const tokenIcons = useTokenIconMap();
  const source = lookupIcon(icon, tokenIcons);
  if (!source || 'src' in source) {
    const src = source ? source.src : icon;
    const safe = isSafeImageSource(src);
    if (!safe && source) return null;
    return (
      <img
        {...rest}
        className={mergeClassNames('q-icon q-icon-image', className)}
        src={safe ? src : undefined}
        alt={icon}
        data-icon={source ? icon : undefined}
      />
    );
  }
  return (
    <span {...rest} className={mergeClassNames('q-icon', icon === 'spinner' && 'q-spin', className)} data-icon={icon}>
      <svg
        viewBox="0 0 24 24"
        aria-hidden="true"
        focusable="false"
        fill={source.filled ? 'currentColor' : 'none'}
        stroke={source.filled ? 'none' : 'currentColor'}
        strokeWidth={source.filled ? undefined : 2}
        strokeLinecap="round"
        strokeLinejoin="round"
      >
        {source.paths.map((d) => (
          <path key={d} d={d} />
        ))}
      </svg>
    </span>
  );
});
