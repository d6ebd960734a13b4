// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import { useEffect, useRef } from 'react';
import { toast, TOAST_IDS } from './toast';
import { Toaster } from './Toaster';

const flush = () => act(() => new Promise((r) => setTimeout(r, 20)));

afterEach(async () => {
  act(() => {
    toast.dismiss();
  });
  await act(() => new Promise((r) => setTimeout(r, 450)));
});

describe('toasts', () => {
  test('the close button dismisses its own toast', async () => {
    render(<Toaster />);
    act(() => {
      toast.error('Bad thing', { id: 'x1' });
    });
    await flush();
    await act(async () => screen.getByTestId('toast-close-button').click());
    await waitFor(() => {
      const item = screen.queryByText('Bad thing')?.closest('[data-sonner-toast]');
      expect(item == null || item.getAttribute('data-removed') === 'true').toBe(true);
    });
  });

  test('a toast under an id already shown replaces it in place, keeping its body mounted', async () => {
    render(<Toaster />);
    const mounts: number[] = [];
    function Countdown({ left }: { left: number }) {
      const instance = useRef(Math.random());
      useEffect(() => {
        mounts.push(instance.current);
      }, []);
      return <span data-testid="countdown">{left}</span>;
    }
    act(() => {
      toast.custom(() => <Countdown left={3} />, { id: TOAST_IDS.version });
    });
    await flush();
    act(() => {
      toast.custom(() => <Countdown left={2} />, { id: TOAST_IDS.version });
    });
    await flush();
    expect(screen.getAllByTestId('countdown').map((e) => e.textContent)).toEqual(['2']);
    expect(mounts).toHaveLength(1);
  });

  test('a level toast under the same id turns from loading into its result', async () => {
    render(<Toaster />);
    let resolve!: (v: string) => void;
    let sent!: Promise<string>;
    act(() => {
      sent = toast.promise(
        new Promise<string>((r) => {
          resolve = r;
        }),
        { loading: 'Sending', success: (v) => `Sent ${v}`, error: 'Failed' },
      );
    });
    await flush();
    expect(screen.getByText('Sending').closest('[data-level]')).toHaveAttribute('data-level', 'loading');
    await act(async () => {
      resolve('42');
      await sent;
    });
    await flush();
    expect(screen.queryByText('Sending')).toBeNull();
    expect(screen.getByText('Sent 42').closest('[data-level]')).toHaveAttribute('data-level', 'success');
  });

  test('at most three toasts are visible; a fourth pushes the oldest out of view', async () => {
    const { container } = render(<Toaster />);
    for (const n of [1, 2, 3, 4]) {
      act(() => {
        toast.success(`toast ${n}`, { duration: Infinity });
      });
      await flush();
    }
    const items = [...container.ownerDocument.querySelectorAll('[data-sonner-toast]')];
    const visible = items.filter((el) => el.getAttribute('data-visible') === 'true').map((el) => el.textContent);
    expect(visible).toEqual(['toast 4', 'toast 3', 'toast 2']);
  });

  test('a burst of timed toasts leaves only those in view mounted; toasts kept until dismissed stay behind them', async () => {
    const { container } = render(<Toaster />);
    const dismissed = vi.fn();
    act(() => {
      toast.warning('kept', { duration: Infinity });
    });
    act(() => {
      toast.success('listened', { onDismiss: dismissed });
    });
    for (const n of [1, 2, 3, 4, 5, 6]) {
      act(() => {
        toast.success(`order ${n}`, { id: `o${n}` });
      });
      await flush();
    }
    const items = () => [...container.ownerDocument.querySelectorAll('[data-sonner-toast]')];
    const texts = (visible: boolean) =>
      items()
        .filter((el) => (el.getAttribute('data-visible') === 'true') === visible)
        .map((el) => el.textContent);
    // Pushed-out toasts leave after their exit animation.
    await waitFor(() => expect(texts(false)).toEqual(['listened', 'kept']), { timeout: 2000 });
    expect(texts(true)).toEqual(['order 6', 'order 5', 'order 4']);
    expect(dismissed).not.toHaveBeenCalled();
    // Closing those in front brings the ones kept behind back into view.
    act(() => {
      for (const id of ['o6', 'o5', 'o4']) toast.dismiss(id);
    });
    await waitFor(() => expect(texts(true)).toEqual(['listened', 'kept']), { timeout: 2000 });
  });
});
