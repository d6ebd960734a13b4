// Saving and copying a shown card picture.
import { copyImageToClipboard } from '../../../../core/clipboard';

/** Pictures can go to the clipboard only where the browser offers image clipboard items. */
export const canCopyImages = () => typeof ClipboardItem !== 'undefined' && Boolean(navigator.clipboard?.write);

export function downloadImage(elementId: string, fileName: string) {
  const image = document.getElementById(elementId) as HTMLImageElement | null;
  if (!image?.src) return;
  const link = document.createElement('a');
  link.href = image.src;
  link.download = fileName;
  link.click();
}

export async function copyShownImage(elementId: string): Promise<boolean> {
  const image = document.getElementById(elementId) as HTMLImageElement | null;
  return image ? copyImageToClipboard(image) : false;
}
