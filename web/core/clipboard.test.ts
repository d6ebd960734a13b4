// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { copyToClipboard } from './clipboard';

afterEach(() => vi.restoreAllMocks());

test('copies through the text area when there is no clipboard interface, and logs no content', async () => {
  const exec = vi.fn(() => true);
  Object.defineProperty(document, 'execCommand', { value: exec, configurable: true });
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  await copyToClipboard('secret-code-123');
  expect(exec).toHaveBeenCalledWith('copy');
  expect(document.querySelector('textarea')).toBeNull();
  expect(JSON.stringify(log.mock.calls)).not.toContain('secret-code-123');
});

test('with the clipboard interface the text is written but not logged', async () => {
  const writeText = vi.fn(async () => {});
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  await copyToClipboard('secret-code-123');
  expect(writeText).toHaveBeenCalledWith('secret-code-123');
  expect(JSON.stringify(log.mock.calls)).not.toContain('secret-code-123');
});
