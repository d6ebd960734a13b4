// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { Throttled } from './Throttled';

describe('Throttled', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // Drawn as transitions or not, what shows and when is the same.
  it.each([false, true])('shows the first change at once and later changes once, at the end of the window (yielding: %s)', (yielding) => {
    const T = ({ children }: { children: string }) => (
      <Throttled duration={500} yielding={yielding}>
        {children}
      </Throttled>
    );
    const view = render(<T>a</T>);
    expect(view.container.textContent).toBe('a');
    view.rerender(<T>b</T>);
    expect(view.container.textContent).toBe('b');
    act(() => {
      vi.advanceTimersByTime(100);
    });
    view.rerender(<T>c</T>);
    view.rerender(<T>d</T>);
    expect(view.container.textContent).toBe('b');
    act(() => {
      vi.advanceTimersByTime(399);
    });
    expect(view.container.textContent).toBe('b');
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(view.container.textContent).toBe('d');
  });
});
