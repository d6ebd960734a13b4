/**
 * Copies text; failures are only logged, never thrown. The copied text itself is not
 * logged: codes and keys go through here.
 */
export async function copyToClipboard(text: string): Promise<void> {
  if (typeof navigator !== 'undefined' && navigator.clipboard?.writeText) {
    try {
      await navigator.clipboard.writeText(text);
      console.log('Copied to clipboard:', `${text.length} characters`);
    } catch (error) {
      console.log('Failed to copy using Clipboard API:', error);
    }
    return;
  }
  const area = document.createElement('textarea');
  area.value = text;
  area.style.position = 'absolute';
  area.style.left = '-9999px';
  document.body.appendChild(area);
  try {
    area.select();
    const result = document.execCommand('copy');
    console.log('Copied using fallback:', result);
  } catch (error) {
    console.log('Failed to copy using fallback:', error);
  } finally {
    area.remove();
  }
}

/** Draws the image at its natural size and writes it to the clipboard as one PNG item. */
export async function copyImageToClipboard(image: HTMLImageElement): Promise<boolean> {
  try {
    if (!image.naturalWidth || !image.naturalHeight) return false;
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    if (!context) return false;
    context.drawImage(image, 0, 0);
    const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/png'));
    if (!blob) return false;
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
    return true;
  } catch {
    return false;
  }
}
