// The randomized time-weighted form driven through the order panel's own controls.
import type { Page } from 'playwright-core';

/** TWAP kind, the randomize switch on, then running time, frequency and size of a buy. */
export async function fillStrategyForm(page: Page, { minutes, frequency, size }: { minutes: string; frequency: string; size: string }) {
  await page.getByTestId('order-kind-advanced').click();
  await page.getByTestId('order-kind-twap').click();
  const randomize = page.getByTestId('randomize-switch');
  if (!(await randomize.isChecked())) await randomize.click();
  await page.getByTestId('buy-button').click();
  await page.getByTestId('runtime-hours').fill('');
  await page.getByTestId('runtime-minutes').fill(minutes);
  await page.getByTestId('slice-frequency').fill(frequency);
  await page.getByTestId('order-size-input').fill(size);
}
