// The tall "fees saved" card with save and copy.
import '../shareCard.css';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Button, ResponsiveModal, toast } from '../../../../app/ui';
import { delay } from '../../../../core/delay';
import { useAppStore } from '../../../../core/store';
import { buildReferralLink } from '../../code/referralLink';
import { useReferralInfo } from '../../code/referralQueries';
import { savedFeesFileName } from '../cards/cardFileName';
import { useRenderSavedFeesCard } from '../render/savedFeesCard';
import { canCopyImages, copyShownImage, downloadImage } from './cardActions';
import { CARD_DRAW_DELAY_MS, HiddenQr } from './ShareCardImage';
import { useSavedFeesCardStore } from '../../../../app/shareCard/shareCardStores';

function SavedFeesCardImage({ fee }: { fee: string }) {
  const code = useReferralInfo().data?.referral_code || '';
  const render = useRenderSavedFeesCard();
  const image = useQuery({
    queryKey: ['saved-fee-card-image', code, fee],
    queryFn: async () => {
      await delay(CARD_DRAW_DELAY_MS);
      return render(fee, code);
    },
    staleTime: Infinity,
    retry: false,
  });
  return (
    <div className="q-share-card-frame">
      {image.data ? (
        <img id="saved-fee-card-image" src={image.data} alt="Quorlin Sharable Card" className="q-fee-card" />
      ) : (
        <div className="q-share-card-loader q-fee-card" role="status" aria-label="Loading" />
      )}
      <HiddenQr value={buildReferralLink(code || undefined)} />
    </div>
  );
}

function SavedFeesCardActions() {
  const { t } = useTranslation();
  const order = useAppStore((s) => s.preferences.dateFormatting as string);
  return (
    <div className="q-share-actions-row">
      <Button
        text={t('save_card')}
        dataTestId="saved-fees-save"
        onClick={() => downloadImage('saved-fee-card-image', savedFeesFileName(new Date(), order))}
      />
      {canCopyImages() && (
        <Button
          variant="secondary"
          text={t('copy_image')}
          dataTestId="saved-fees-copy"
          onClick={() => void copyShownImage('saved-fee-card-image').then((ok) => ok && toast.success(t('copied_to_clipboard')))}
        />
      )}
    </div>
  );
}

export function SavedFeesCardModal() {
  const { t } = useTranslation();
  const card = useSavedFeesCardStore((s) => s.card);
  const setCard = useSavedFeesCardStore((s) => s.setCard);
  return (
    <ResponsiveModal
      open={card !== null}
      onOpenChange={(open) => !open && setCard(null)}
      className="q-fee-modal"
      title={t('saved_fees')}
      dataTestId="saved-fees-modal"
    >
      {card && (
        <div className="q-fee-content">
          <SavedFeesCardImage fee={card.fee} />
          <SavedFeesCardActions />
        </div>
      )}
    </ResponsiveModal>
  );
}
