// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { Throttled } from './Throttled';

describe('Throttled', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shows the first change at once and later changes once, at the end of the window', () => {
    const view = render(<Throttled duration={500}>a</Throttled>);
    expect(view.container.textContent).toBe('a');
    view.rerender(<Throttled duration={500}>b</Throttled>);
    expect(view.container.textContent).toBe('b');
    act(() => {
      vi.advanceTimersByTime(100);
    });
    view.rerender(<Throttled duration={500}>c</Throttled>);
    view.rerender(<Throttled duration={500}>d</Throttled>);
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
