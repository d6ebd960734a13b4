// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { provideChangelogEntries } from './changelogVersion';
import { StatusPill } from './StatusPill';
import { UpdateNotice, reloadPage } from './UpdateNotice';

vi.mock('react-i18next', () => ({
  useTranslation: () => ({
    t: (key: string, options?: { defaultValue?: string; countdown?: number }) =>
      (options?.defaultValue ?? key).replace('{{countdown}}', String(options?.countdown)),
  }),
}));

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  provideChangelogEntries([]);
});

const countdownText = () => screen.queryByText(/Upgrading automatically in/)?.textContent;
const tick = (seconds: number) =>
  act(() => {
    vi.advanceTimersByTime(seconds * 1000);
  });
const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

describe('UpdateNotice', () => {
  it('counts down from 60 and applies exactly once when it reaches 0', () => {
    const apply = vi.fn(() => Promise.resolve());
    render(<UpdateNotice onApplyUpdate={apply} />);
    expect(countdownText()).toBe('Upgrading automatically in 60 seconds...');
    tick(59);
    expect(countdownText()).toBe('Upgrading automatically in 1 seconds...');
    expect(apply).not.toHaveBeenCalled();
    tick(1);
    expect(countdownText()).toBe('Upgrading automatically in 0 seconds...');
    expect(apply).toHaveBeenCalledTimes(1);
    tick(120);
    expect(apply).toHaveBeenCalledTimes(1);
  });

  it('applies at once on the button and again when the countdown ends; a failed apply leaves it open', () => {
    const apply = vi.fn(() => Promise.reject('invalid updater binary format').catch(() => {}));
    render(<UpdateNotice onApplyUpdate={apply} />);
    tick(30);
    press('Update Quorlin');
    expect(apply).toHaveBeenCalledTimes(1);
    tick(30);
    expect(apply).toHaveBeenCalledTimes(2);
    press('Update Quorlin');
    expect(apply).toHaveBeenCalledTimes(3);
    expect(countdownText()).toBe('Upgrading automatically in 0 seconds...');
  });

  it('snoozes once for 5 minutes, then shows again at 60 without the snooze button', () => {
    const apply = vi.fn(() => Promise.resolve());
    render(<UpdateNotice onApplyUpdate={apply} />);
    tick(10);
    press('Snooze 5 min');
    expect(screen.queryByTestId('update-notice')).toBeNull();
    tick(299);
    expect(screen.queryByTestId('update-notice')).toBeNull();
    tick(1);
    expect(countdownText()).toBe('Upgrading automatically in 60 seconds...');
    expect(screen.queryByRole('button', { name: 'Snooze 5 min' })).toBeNull();
    expect(apply).not.toHaveBeenCalled();
  });

  it('restarts for a different apply action, even while snoozed, and not for the same one', () => {
    const desktopApply = vi.fn(() => Promise.resolve());
    const { rerender } = render(<UpdateNotice onApplyUpdate={desktopApply} />);
    press('Snooze 5 min');
    const nextRunApply = vi.fn(() => Promise.resolve());
    rerender(<UpdateNotice onApplyUpdate={nextRunApply} />);
    expect(countdownText()).toBe('Upgrading automatically in 60 seconds...');
    expect(screen.queryByRole('button', { name: 'Snooze 5 min' })).toBeNull();

    // The memory prompt takes over with a reload; a second reload raise changes nothing.
    rerender(<UpdateNotice />);
    tick(20);
    rerender(<UpdateNotice onApplyUpdate={reloadPage} />);
    expect(countdownText()).toBe('Upgrading automatically in 40 seconds...');
    // The snooze timer of the first start was stopped by the restart.
    tick(40 - 1);
    expect(desktopApply).not.toHaveBeenCalled();
    expect(nextRunApply).not.toHaveBeenCalled();
  });

  it('shows the newest changelog version and loads the changelog page', () => {
    provideChangelogEntries([{ version: 'v5.0.18' }, { version: 'v5.0.17' }]);
    const assign = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ ...window.location, assign });
    vi.setSystemTime(1_766_000_000_000);
    render(<UpdateNotice onApplyUpdate={() => Promise.resolve()} />);
    expect(screen.getByText(/v5\.0\.18/)).toBeTruthy();
    press('Check changelog here');
    expect(assign).toHaveBeenCalledWith('/changelog?updated=1766000000000');
  });

  it('names v0.0.0 without changelog entries and stops its timers when unmounted', () => {
    const apply = vi.fn(() => Promise.resolve());
    const { unmount } = render(<UpdateNotice onApplyUpdate={apply} />);
    expect(screen.getByText(/v0\.0\.0/)).toBeTruthy();
    unmount();
    tick(120);
    expect(apply).not.toHaveBeenCalled();
  });
});

describe('StatusPill', () => {
  it('is a button with an action and a plain element without', () => {
    const onClick = vi.fn();
    const { rerender } = render(<StatusPill label="Online" color="green" dataTestId="server" onClick={onClick} />);
    const pill = screen.getByTestId('server');
    expect(pill.tagName).toBe('BUTTON');
    expect(pill.getAttribute('type')).toBe('button');
    expect(pill.textContent).toContain('ONLINE');
    expect(pill.className).toContain('text-green-7');
    expect(pill.className).toContain('cursor-pointer');
    fireEvent.click(pill);
    expect(onClick).toHaveBeenCalledTimes(1);

    rerender(<StatusPill label="Lagging" color="orange" dataTestId="stream" />);
    const plain = screen.getByTestId('stream');
    expect(plain.tagName).toBe('SPAN');
    expect(plain.className).toContain('text-orange-7');
    expect(plain.className).not.toContain('cursor-pointer');
  });
});
