// Draws one share card on a 2D context; the pictures are loaded by the caller.
import type { CardLayout } from './geometry';
import { CARD_COLORS, getShareValueColor } from './palette';

export interface ShareCardStat {
  title: string;
  value: string;
}

/** What a card shows, in the order the render function takes it. */
export interface ShareCardInput {
  background: CanvasImageSource & { width: number; height: number };
  valueIdentifier: number | null;
  value: string;
  refCodeUrl: string;
  stats: ShareCardStat[];
  showQR: boolean;
  title?: string;
  symbol?: string;
  isShort?: boolean;
  sideText?: string;
  leverage?: string;
  isSpot?: boolean;
}

export interface ShareCardPictures {
  token: CanvasImageSource | null;
  wordmark: CanvasImageSource;
  qr: CanvasImageSource | null;
}

type Ctx = CanvasRenderingContext2D;

function text(ctx: Ctx, value: string, x: number, y: number, font: string, colour: string, spacing = '0px') {
  ctx.font = font;
  ctx.fillStyle = colour;
  ctx.letterSpacing = spacing;
  ctx.fillText(value, x, y);
  ctx.letterSpacing = '0px';
}

function pill(ctx: Ctx, x: number, y: number, w: number, h: number, fill: string, stroke?: string) {
  ctx.beginPath();
  ctx.roundRect(x, y, w, h, h / 2);
  ctx.fillStyle = fill;
  ctx.fill();
  if (stroke) {
    ctx.lineWidth = 1;
    ctx.strokeStyle = stroke;
    ctx.stroke();
  }
}

function marketRow(ctx: Ctx, layout: CardLayout, input: ShareCardInput, token: CanvasImageSource) {
  const { cx, cy, r, size } = layout.icon;
  ctx.save();
  ctx.beginPath();
  ctx.arc(cx, cy, r, 0, Math.PI * 2);
  ctx.clip();
  ctx.drawImage(token, cx - size / 2, cy - size / 2, size, size);
  ctx.restore();
  const symbolX = cx + r + r / 2;
  text(ctx, input.symbol ?? '', symbolX, cy + 1, layout.symbolFont, CARD_COLORS.gray0);
  ctx.font = layout.symbolFont;
  const badgeX = symbolX + ctx.measureText(input.symbol ?? '').width + layout.badgeGap;
  const fontSize = layout.badgeSize;
  if (input.isSpot) {
    const h = fontSize + 2 * layout.badgePad;
    pill(ctx, badgeX, cy - h / 2, layout.spotWidth, h, CARD_COLORS.gray11);
    ctx.textAlign = 'center';
    text(ctx, 'SPOT', badgeX + layout.spotWidth / 2, cy + 1, layout.badgeFont, CARD_COLORS.gray3);
    ctx.textAlign = 'left';
    return;
  }
  const side = input.sideText ?? '';
  const lev = input.leverage ? ` ${input.leverage}` : '';
  ctx.font = layout.badgeFont;
  const sideWidth = ctx.measureText(side).width;
  const levWidth = ctx.measureText(lev).width;
  const w = sideWidth + levWidth + 16;
  const h = fontSize + 8;
  const short = Boolean(input.isShort);
  pill(ctx, badgeX, cy - h / 2, w, h, short ? CARD_COLORS.red14 : CARD_COLORS.green16, short ? CARD_COLORS.red13 : CARD_COLORS.green15);
  const start = badgeX + (w - sideWidth - levWidth) / 2;
  text(ctx, side, start, cy + 1, layout.badgeFont, short ? CARD_COLORS.red4 : CARD_COLORS.green4);
  text(ctx, lev, start + sideWidth, cy + 1, layout.badgeFont, short ? CARD_COLORS.red10 : CARD_COLORS.green10);
}

export function drawShareCard(ctx: Ctx, layout: CardLayout, input: ShareCardInput, pictures: ShareCardPictures) {
  ctx.textBaseline = 'middle';
  ctx.textAlign = 'left';
  ctx.drawImage(input.background, 0, 0, input.background.width, input.background.height);
  if (pictures.qr && input.showQR) ctx.drawImage(pictures.qr, layout.qr.x, layout.qr.y, layout.qr.size, layout.qr.size);
  if (pictures.token) marketRow(ctx, layout, input, pictures.token);
  if (input.title) text(ctx, input.title, layout.title.x, layout.title.y, layout.title.font, CARD_COLORS.gray0);
  text(ctx, input.value, layout.value.x, layout.value.y, layout.value.font, getShareValueColor(input.valueIdentifier), '-2.16px');

  const { band } = layout;
  ctx.globalAlpha = 0.5;
  ctx.fillStyle = CARD_COLORS.black;
  ctx.fillRect(0, band.y, layout.width, band.height);
  ctx.globalAlpha = 1;
  const step = layout.width / Math.max(1, input.stats.length);
  input.stats.forEach((stat, i) => {
    const x = i * step + band.margin;
    text(ctx, stat.title, x, band.titleY, layout.statFonts.title, CARD_COLORS.gray3, '-0.14px');
    text(ctx, stat.value, x, band.valueY, layout.statFonts.value, CARD_COLORS.gray0, '-0.14px');
  });

  text(ctx, input.refCodeUrl, layout.refText.x, layout.refText.y, layout.refText.font, CARD_COLORS.gray0, '-0.12px');
  const { wordmark } = layout;
  ctx.drawImage(pictures.wordmark, wordmark.x, wordmark.y, wordmark.width, wordmark.height);
}
