// Pictures of a screen at the two sizes every new screen is looked at: a desktop and a phone.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Locator, Page } from 'playwright-core';

const SHOTS = resolve(__dirname, '../../test-results');
export const DESKTOP = { width: 1440, height: 900 };
export const PHONE = { width: 390, height: 844 };

/** `<name>-desktop.png` and `<name>-mobile.png` of `target`, then back to the desktop size. */
export async function shotDesktopAndPhone(page: Page, name: string, target: () => Locator): Promise<void> {
  mkdirSync(SHOTS, { recursive: true });
  for (const [view, size] of [
    ['desktop', DESKTOP],
    ['mobile', PHONE],
  ] as const) {
    await page.setViewportSize(size);
    // The layout settles on the new size before the picture.
    await page.waitForTimeout(500);
    await target().screenshot({ path: resolve(SHOTS, `${name}-${view}.png`) });
  }
  await page.setViewportSize(DESKTOP);
}
