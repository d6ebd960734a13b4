// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { useAppStore } from '../../../core/store';
import { useCountdownText } from './useCountdownText';

function Owner({ text }: { text: () => string }) {
  const ref = useCountdownText<HTMLSpanElement>(text);
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        open
      </button>
      {open && <span ref={ref} data-testid="countdown" />}
    </>
  );
}

describe('countdown text', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test('an element shown after its owner mounted gets its text at once, then every second', () => {
    let left = 30;
    render(<Owner text={() => `00:${left}`} />);
    act(() => {
      vi.advanceTimersByTime(500);
    });
    act(() => screen.getByRole('button').click());
    expect(screen.getByTestId('countdown').textContent).toBe('00:30');
    left = 29;
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(screen.getByTestId('countdown').textContent).toBe('00:29');
  });

  test('a store update writes the seconds at once; without one the timer writes them a second after the last', () => {
    let left = 30;
    render(<Owner text={() => `00:${left}`} />);
    act(() => screen.getByRole('button').click());
    left = 29;
    act(() => useAppStore.setState({ height: 7 }));
    expect(screen.getByTestId('countdown').textContent).toBe('00:29');
    left = 28;
    act(() => {
      vi.advanceTimersByTime(999);
    });
    expect(screen.getByTestId('countdown').textContent).toBe('00:29');
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(screen.getByTestId('countdown').textContent).toBe('00:28');
  });
});
