// Copying and saving the chart's picture.
import { copyImageToClipboard } from '../../../../core/clipboard';
import { toast } from '../../../../app/ui/toast';

async function toImage(url: string) {
  const img = new Image();
  img.src = url;
  await img.decode();
  return img;
}

export async function copyScreenshot(picture: () => Promise<string>, copiedText: string) {
  try {
    const ok = await copyImageToClipboard(await toImage(await picture()));
    if (ok) toast.success(copiedText);
    else toast.error('Unable to copy screenshot');
  } catch (error) {
    console.error('Failed to copy screenshot', error);
    toast.error('Unable to copy screenshot');
  }
}

export async function saveScreenshot(picture: () => Promise<string>) {
  try {
    const a = document.createElement('a');
    a.href = await picture();
    a.download = `quorlin-chart-${Date.now()}.png`;
    a.click();
    toast.success('Screenshot saved');
  } catch {
    toast.error('Unable to save screenshot');
  }
}
