// The position share card end to end: a real position on the local exchange, its row's share
// button, and the drawn PNG read back pixel by pixel against the background it was drawn on.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
let app: TradePage;

const panel = () => app.page.getByTestId('user-tables-panel');
const modal = () => app.page.getByTestId('share-card-modal');
const cardImage = () => app.page.locator('#sharable-card-image');
type Rgb = [number, number, number];

/** Reads pixels (device pixels) of a shown card and of a background picture drawn at the card's size. */
async function readPixels(points: [number, number][], backgroundUrl: string, imageId = 'sharable-card-image') {
  return app.page.evaluate(
    async ({ points, backgroundUrl, imageId }) => {
      const load = (src: string) =>
        new Promise<HTMLImageElement>((ok, fail) => {
          const i = new Image();
          i.onload = () => ok(i);
          i.onerror = fail;
          i.src = src;
        });
      const card = await load((document.getElementById(imageId) as HTMLImageElement).src);
      const canvas = (image: HTMLImageElement) => {
        const c = document.createElement('canvas');
        c.width = card.naturalWidth;
        c.height = card.naturalHeight;
        const ctx = c.getContext('2d')!;
        ctx.drawImage(image, 0, 0, c.width, c.height);
        return ctx;
      };
      const drawn = canvas(card);
      const bg = canvas(await load(backgroundUrl));
      const at = (ctx: CanvasRenderingContext2D, [x, y]: [number, number]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3));
      return {
        width: card.naturalWidth,
        height: card.naturalHeight,
        card: points.map((p) => at(drawn, p)),
        background: points.map((p) => at(bg, p)),
      };
    },
    { points, backgroundUrl, imageId },
  ) as Promise<{ width: number; height: number; card: Rgb[]; background: Rgb[] }>;
}

/** How many device pixels of a region of a shown card are within a small distance of a colour. */
function countColour(region: [number, number, number, number], colour: Rgb, imageId = 'sharable-card-image') {
  return app.page.evaluate(
    async ({ region: [x, y, w, h], colour, imageId }) => {
      const image = document.getElementById(imageId) as HTMLImageElement;
      const c = document.createElement('canvas');
      c.width = image.naturalWidth;
      c.height = image.naturalHeight;
      const ctx = c.getContext('2d')!;
      ctx.drawImage(image, 0, 0);
      const data = ctx.getImageData(x, y, w, h).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (Math.abs(data[i] - colour[0]) + Math.abs(data[i + 1] - colour[1]) + Math.abs(data[i + 2] - colour[2]) < 24) n++;
      }
      return n;
    },
    { region, colour, imageId },
  );
}

const near = (a: Rgb, b: Rgb, tolerance: number) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

beforeAll(async () => {
  app = await openTradePage({ seed: 47 });
  // Token logos are not served locally: hand the page a plain one so the market row is drawn too.
  await app.page.route(/\/fe\/token\//, (route) =>
    route.fulfill({
      contentType: 'image/svg+xml',
      body: '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><circle cx="16" cy="16" r="16" fill="#627EEA"/></svg>',
    }),
  );
  const cdp = await app.page.context().newCDPSession(app.page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1440, height: 900, deviceScaleFactor: 2, mobile: false });
}, 180_000);

afterAll(async () => {
  await app?.close();
});

describe('position share card', () => {
  test('the share button of a profitable position draws a green card at device pixel ratio 2, saved under a legal name', async () => {
    await panel().getByTestId('tab-positions').click();
    await app.placeMarket('buy', '0.2000');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.2, 4);
    const row = panel().getByTestId('positions-table').getByTestId('row-0');
    await row.waitFor({ timeout: 20_000 });
    await app.control(`/market/mark?market_id=0&price=${((await app.entryPrice()) + 10).toFixed(2)}`);
    try {
      await expect.poll(() => row.getByTestId('position-pnl').innerText(), { timeout: 15_000 }).toMatch(/^\$2\.00 \(/);
      await row.getByRole('button', { name: 'Share ETH position PnL' }).click();
      await modal().waitFor({ timeout: 10_000 });
      await cardImage().waitFor({ timeout: 15_000 });
    } finally {
      await app.control('/market/mark?market_id=0');
    }

    // Background (top right, no QR), a spot in the statistics band and one left of the title row.
    const points: [number, number][] = [
      [1380, 20],
      [1380, 600],
      [1380, 460],
    ];
    const pixels = await readPixels(points, '/sharable-card-bgs/desktop/none-green.png');
    expect([pixels.width, pixels.height]).toEqual([1400, 750]);
    expect(near(pixels.card[0], pixels.background[0], 2)).toBe(true);
    const [r, g, b] = pixels.card[0];
    expect(g).toBeGreaterThan(r + 40);
    expect(g).toBeGreaterThan(b);
    // The band darkens its background by half toward black (#06060C).
    for (const i of [1, 2]) {
      const expected = pixels.background[i].map((v, c) => (v + [6, 6, 12][c]) / 2) as Rgb;
      expect(near(pixels.card[i], expected, 3)).toBe(true);
    }
    // The large value is drawn in green-4; the statistics' values in gray-0 and titles in gray-3.
    expect(await countColour([48, 216, 800, 160], [0x49, 0xdb, 0xa1])).toBeGreaterThan(500);
    expect(await countColour([48, 530, 1300, 40], [0xf3, 0xf3, 0xf3])).toBeGreaterThan(20);
    expect(await countColour([48, 480, 1300, 40], [0xb4, 0xb4, 0xb6])).toBeGreaterThan(20);
    // The side badge: LONG on its green pill beside the symbol.
    expect(await countColour([40, 70, 300, 50], [0x08, 0x1a, 0x19])).toBeGreaterThan(50);

    mkdirSync(SHOTS, { recursive: true });
    await app.page.screenshot({ path: resolve(SHOTS, 'share-card-modal-desktop.png') });
    await cardImage().screenshot({ path: resolve(SHOTS, 'share-card-position.png') });

    const download = app.page.waitForEvent('download');
    await modal().getByTestId('share-card-save').click();
    expect((await download).suggestedFilename()).toMatch(/^Quorlin_ETH_\d{1,2}-\d{1,2}\.png$/);
  });

  test('the amount toggle adds size and PnL; the referral toggle waits for a code', async () => {
    const before = await cardImage().getAttribute('src');
    const amount = modal().getByRole('switch', { name: 'Display profit amount' });
    await amount.check();
    await expect.poll(() => cardImage().getAttribute('src'), { timeout: 15_000 }).not.toBe(before);
    await cardImage().screenshot({ path: resolve(SHOTS, 'share-card-position-amounts.png') });
    // Four statistics: the fourth (PnL) starts at three quarters of the width (logical 549, value row at 276).
    const ratio = await app.page.evaluate(() => (document.getElementById('sharable-card-image') as HTMLImageElement).naturalWidth / 700);
    const region = [549, 265, 125, 22].map((v) => Math.round(v * ratio)) as [number, number, number, number];
    expect(await countColour(region, [0xf3, 0xf3, 0xf3])).toBeGreaterThan(10);
    expect(await modal().getByRole('switch', { name: 'Referral Code' }).isDisabled()).toBe(true);
  });

  test('with a referral code the toggle draws the QR and the link; a reopened card starts with its toggles off', async () => {
    await app.page.keyboard.press('Escape');
    await modal().waitFor({ state: 'detached' });
    await app.page.getByTestId('referral-share-button').click({ timeout: 20_000 });
    await app.page.getByTestId('referral-modal').waitFor();
    const code = (await app.page.getByTestId('referral-code').innerText()).trim();
    await app.page.keyboard.press('Escape');
    await app.page.getByTestId('referral-modal').waitFor({ state: 'detached' });

    await panel().getByTestId('positions-table').getByRole('button', { name: 'Share ETH position PnL' }).click();
    await cardImage().waitFor({ timeout: 15_000 });
    expect(await modal().getByRole('switch', { name: 'Display profit amount' }).isChecked()).toBe(false);
    const referral = modal().getByRole('switch', { name: 'Referral Code' });
    expect(await referral.isChecked()).toBe(false);
    expect(
      await modal()
        .getByText(new RegExp(`/\\?referral=${code}$`))
        .count(),
    ).toBe(1);
    const ratio = await app.page.evaluate(() => (document.getElementById('sharable-card-image') as HTMLImageElement).naturalWidth / 700);
    const qr = [600, 24, 64, 64].map((v) => Math.round(v * ratio)) as [number, number, number, number];
    expect(await countColour(qr, [255, 255, 255])).toBe(0);
    const before = await cardImage().getAttribute('src');
    await referral.check();
    await expect.poll(() => cardImage().getAttribute('src'), { timeout: 15_000 }).not.toBe(before);
    // The QR square: white ground with dark modules; the link runs past the bare host's width.
    expect(await countColour(qr, [255, 255, 255])).toBeGreaterThan(qr[2] * qr[3] * 0.3);
    expect(await countColour(qr, [0, 0, 0])).toBeGreaterThan(qr[2] * qr[3] * 0.2);
    expect(
      await countColour([130, 335, 200, 20].map((v) => Math.round(v * ratio)) as [number, number, number, number], [0xf3, 0xf3, 0xf3]),
    ).toBeGreaterThan(5);
    await cardImage().screenshot({ path: resolve(SHOTS, 'share-card-position-referral.png') });
  });

  test('a theme is chosen from its thumbnail, and on a phone the card is drawn at the phone size', async () => {
    const before = await cardImage().getAttribute('src');
    await modal().getByTestId('share-background-eva').click();
    await expect.poll(() => cardImage().getAttribute('src'), { timeout: 15_000 }).not.toBe(before);
    expect(await modal().getByTestId('share-background-eva').getAttribute('aria-pressed')).toBe('true');
    expect(await modal().getByTestId('share-background-gold-tier').count()).toBe(0);

    // A phone: the modal turns into a sheet and the card is drawn at the phone's size.
    await app.page.setViewportSize({ width: 390, height: 844 });
    const ratio = await app.page.evaluate(() => window.devicePixelRatio);
    const size = () =>
      app.page.evaluate(() => {
        const image = document.getElementById('sharable-card-image') as HTMLImageElement | null;
        return image ? [image.naturalWidth, image.naturalHeight] : [];
      });
    await expect.poll(size, { timeout: 20_000 }).toEqual([366 * ratio, 320 * ratio]);
    await app.page.waitForTimeout(500);
    await app.page.screenshot({ path: resolve(SHOTS, 'share-card-modal-phone.png') });
  });
});

describe("the portfolio's cards", () => {
  const money = (text: string) => Number(text.replace(/[^0-9.-]/g, ''));
  const performance = async () => {
    await app.page.keyboard.press('Escape');
    await app.page.setViewportSize({ width: 1440, height: 900 });
    await app.page.goto(new URL('/portfolio', app.page.url()).href);
    await app.page.getByTestId('portfolio-stats-panel').getByTestId('tab-performance').click({ timeout: 30_000 });
  };

  test("the PnL statistic's share button draws the period's PnL card on the background of its sign", async () => {
    // The mark held above the long's entry while the page reads its PnL: a gain that does not move meanwhile.
    await app.control(`/market/mark?market_id=0&price=${((await app.entryPrice()) + 10).toFixed(2)}`);
    let pnl = 0;
    try {
      await performance();
      const share = app.page.getByTestId('share-stat-pnl');
      await share.waitFor({ timeout: 30_000 });
      pnl = money(await app.page.getByTestId('account-stat-pnl-value').innerText());
      expect(pnl).toBeGreaterThan(0);
      await share.click();
      await modal().waitFor({ timeout: 10_000 });
      await cardImage().waitFor({ timeout: 15_000 });
    } finally {
      await app.control('/market/mark?market_id=0');
    }
    const ratio = await app.page.evaluate(() => window.devicePixelRatio);
    const colour = pnl > 0 ? 'green' : pnl < 0 ? 'red' : 'blue';
    const pixels = await readPixels(
      [
        [1380, 20],
        [1380, 600],
      ].map<[number, number]>(([x, y]) => [(x * ratio) / 2, (y * ratio) / 2]),
      `/sharable-card-bgs/desktop/none-${colour}.png`,
    );
    expect([pixels.width, pixels.height]).toEqual([700 * ratio, 375 * ratio]);
    expect(near(pixels.card[0], pixels.background[0], 2)).toBe(true);
    // The band of the two statistics (Volume, Return Percentage) halves its background toward black.
    expect(near(pixels.card[1], pixels.background[1].map((v, c) => (v + [6, 6, 12][c]) / 2) as Rgb, 3)).toBe(true);
    // The large value in the colour of its sign; the title in gray-0.
    const valueColour: Rgb = pnl > 0 ? [0x49, 0xdb, 0xa1] : pnl < 0 ? [0xff, 0x4c, 0x61] : [0xf3, 0xf3, 0xf3];
    const scale = (r: number[]) => r.map((v) => Math.round(v * ratio)) as [number, number, number, number];
    expect(await countColour(scale([24, 108, 400, 80]), valueColour)).toBeGreaterThan(200);
    expect(await countColour(scale([24, 38, 200, 20]), [0xf3, 0xf3, 0xf3])).toBeGreaterThan(10);
    await app.page.screenshot({ path: resolve(SHOTS, 'share-card-portfolio-pnl.png') });
    await cardImage().screenshot({ path: resolve(SHOTS, 'share-card-portfolio-pnl-card.png') });
    await app.page.setViewportSize({ width: 390, height: 844 });
    const phoneRatio = await app.page.evaluate(() => window.devicePixelRatio);
    await expect
      .poll(() => app.page.evaluate(() => (document.getElementById('sharable-card-image') as HTMLImageElement | null)?.naturalWidth ?? 0), {
        timeout: 20_000,
      })
      .toBe(366 * phoneRatio);
    await app.page.waitForTimeout(500);
    await app.page.screenshot({ path: resolve(SHOTS, 'share-card-portfolio-pnl-phone.png') });
  });

  test("the Estimated Fees Saved statistic's share button draws the saved-fees card", async () => {
    await performance();
    const share = app.page.getByTestId('share-stat-estimated_fees');
    await share.waitFor({ timeout: 30_000 });
    await share.click();
    const fees = app.page.getByTestId('saved-fees-modal');
    await fees.waitFor({ timeout: 10_000 });
    const image = app.page.locator('#saved-fee-card-image');
    await image.waitFor({ timeout: 15_000 });
    const ratio = await app.page.evaluate(() => window.devicePixelRatio);
    const scale = (r: number[]) => r.map((v) => Math.round(v * ratio)) as [number, number, number, number];
    const pixels = await readPixels([[1000, 60].map((v) => v * ratio) as [number, number]], '/fee_bg.png', 'saved-fee-card-image');
    expect([pixels.width, pixels.height]).toEqual([1080 * ratio, 1350 * ratio]);
    expect(near(pixels.card[0], pixels.background[0], 2)).toBe(true);
    // "FEES SAVED" in gray-4, the amount in gray-0, and (with the account's referral code) the code and its QR square.
    expect(await countColour(scale([127, 315, 600, 60]), [0x9b, 0x9b, 0x9e], 'saved-fee-card-image')).toBeGreaterThan(500);
    expect(await countColour(scale([127, 500, 800, 90]), [0xf3, 0xf3, 0xf3], 'saved-fee-card-image')).toBeGreaterThan(500);
    expect(await countColour(scale([127, 930, 500, 40]), [0x9b, 0x9b, 0x9e], 'saved-fee-card-image')).toBeGreaterThan(100);
    expect(await countColour(scale([127, 1085, 100, 100]), [255, 255, 255], 'saved-fee-card-image')).toBeGreaterThan(
      100 * 100 * ratio * ratio * 0.3,
    );
    await app.page.screenshot({ path: resolve(SHOTS, 'share-card-saved-fees.png') });
    await app.page.setViewportSize({ width: 390, height: 844 });
    await app.page.waitForTimeout(500);
    await app.page.screenshot({ path: resolve(SHOTS, 'share-card-saved-fees-phone.png') });
    const download = app.page.waitForEvent('download');
    await fees.getByTestId('saved-fees-save').click();
    expect((await download).suggestedFilename()).toMatch(/^Quorlin_Saved_Fees_\d{1,2}-\d{1,2}\.png$/);
  });
});
