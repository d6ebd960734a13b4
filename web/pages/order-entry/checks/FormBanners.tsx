import { useTranslation } from 'react-i18next';
import { useMemo } from 'react';
import { InlineBanner } from '../../../app/ui/Badge';
import { TextButton } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store/appStore';
import { formBanners, type Banner } from './banners';

const openSlippage = () => useAppStore.setState({ showAdjustSlippage: true });

export function BannerView({ banner }: { banner: Banner }) {
  const { t } = useTranslation();
  return (
    <InlineBanner variant="danger" data-testid={banner.id} data-key={banner.key}>
      {banner.opensSlippage ? (
        <>
          {t(banner.key, { defaultValue: 'Your order exceeds the maximum slippage, ' })}
          <TextButton text={t('click_to_update_slippage', { defaultValue: 'click here to update slippage.' })} onClick={openSlippage} />
        </>
      ) : (
        t(banner.key, banner.params)
      )}
    </InlineBanner>
  );
}

/** Only shown once the account exists. */
/** Banners are fresh objects on every read; their text is what tells a change. */
export function useFormBanners(filter?: (b: Banner) => boolean): Banner[] {
  const text = useAppStore((s) => JSON.stringify(filter ? formBanners(s).filter(filter) : formBanners(s)));
  return useMemo(() => JSON.parse(text) as Banner[], [text]);
}

export function FormBanners() {
  const banners = useFormBanners();
  return (
    <div className="qo-banners">
      {banners.map((b) => (
        <BannerView key={b.id + b.key} banner={b} />
      ))}
    </div>
  );
}
