import { useTranslation } from 'react-i18next';
import { useShallow } from 'zustand/react/shallow';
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
export function FormBanners() {
  const banners = useAppStore(useShallow((s) => formBanners(s)));
  return (
    <div className="qo-banners">
      {banners.map((b) => (
        <BannerView key={b.id + b.key} banner={b} />
      ))}
    </div>
  );
}
