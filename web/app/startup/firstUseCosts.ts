// Two costs that the first screen pays on first use, whoever comes first: the page's first number
// or date format loads the locale's data, and the class merger builds its tables on its first
// call (some 25 and 10-15 ms in Chromium). Paid while start-up waits for the version record, in
// tasks of their own, they are out of the root's first render and the trade screen's chunk.
import { mergeClassNames } from '../ui/mergeClassNames';
import { nextTask } from './nextTask';

export async function payFirstUseCosts(): Promise<void> {
  await nextTask();
  new Intl.NumberFormat('en-US').format(0);
  await nextTask();
  mergeClassNames('p-0', 'p-1');
}
