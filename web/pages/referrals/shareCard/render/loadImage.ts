/** A loaded picture, fetched anonymously so the canvas it is drawn on stays exportable. */
export function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.crossOrigin = 'anonymous';
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(`Failed to load image: ${url.slice(0, 80)}`));
    image.src = url;
  });
}

const toBase64 = (text: string) => btoa(Array.from(new TextEncoder().encode(text), (b) => String.fromCharCode(b)).join(''));

/** The hidden QR element of the page as a picture, or none when it is absent. */
export function loadQrImage(): Promise<HTMLImageElement | null> {
  const element = document.getElementById('qr-refCodeUrl');
  if (!element) return Promise.resolve(null);
  const svg = new XMLSerializer().serializeToString(element);
  return loadImage(`data:image/svg+xml;base64,${toBase64(svg)}`);
}

/** A canvas whose backing store is scaled by the device pixel ratio, its context drawing in logical pixels. */
export function createScaledCanvas(width: number, height: number): { canvas: HTMLCanvasElement; ctx: CanvasRenderingContext2D } {
  const ratio = window.devicePixelRatio || 1;
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('Could not get canvas context');
  ctx.scale(ratio, ratio);
  return { canvas, ctx };
}
