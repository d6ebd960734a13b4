// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from '../ui/toast';
import { Toaster } from '../ui/Toaster';
import { ClockAndHealthWarnings } from './ClockAndHealthWarnings';
import type { HealthReading } from './health';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
const health = vi.hoisted(() => ({ data: undefined as HealthReading | undefined, at: 0 }));
vi.mock('./health', () => ({ useConnectivityHealth: () => ({ data: health.data, dataUpdatedAt: health.at }) }));
window.matchMedia ??= ((query: string) => ({
  matches: false,
  media: query,
  addEventListener() {},
  removeEventListener() {},
  addListener() {},
  removeListener() {},
})) as unknown as typeof window.matchMedia;

const ok: HealthReading = { online: true, serverOk: true, serverStatus: 200, clockDrift: 1, requireCaptcha: false, answered: true };
const flush = () => act(() => new Promise((r) => setTimeout(r, 30)));
// Readings come seconds apart; let a dismissed toast finish leaving before the next one.
const settle = () => act(() => new Promise((r) => setTimeout(r, 450)));
Element.prototype.setPointerCapture ??= () => {};
const shown = (title: string) => {
  const item = screen.queryByText(title)?.closest('[data-sonner-toast]');
  return !!item && item.getAttribute('data-removed') !== 'true';
};

afterEach(async () => {
  act(() => void toast.dismiss());
  await act(() => new Promise((r) => setTimeout(r, 450)));
});

function mount() {
  const view = render(
    <>
      <Toaster />
      <ClockAndHealthWarnings />
    </>,
  );
  return async (reading: Partial<HealthReading>) => {
    health.data = { ...ok, ...reading };
    health.at += 1;
    view.rerender(
      <>
        <Toaster />
        <ClockAndHealthWarnings />
      </>,
    );
    await flush();
  };
}

describe('health warnings', () => {
  test('the server toast follows the readings: shown on failure and 429, gone when the server answers, never for 405', async () => {
    const read = mount();
    await read({ serverOk: false, serverStatus: 500 });
    expect(shown('health_warning_generic_title')).toBe(true);
    await read({});
    await waitFor(() => expect(shown('health_warning_generic_title')).toBe(false));
    await settle();
    await read({ serverOk: false, serverStatus: 429 });
    expect(shown('health_warning_generic_title')).toBe(true);
    await read({});
    await settle();
    await read({ serverOk: false, requireCaptcha: true });
    await waitFor(() => expect(shown('health_warning_generic_title')).toBe(false));
  });

  test('an exchange that gives no answer at all raises no server toast, and takes one down', async () => {
    const read = mount();
    await read({ serverOk: false, serverStatus: 500, answered: false });
    expect(shown('health_warning_generic_title')).toBe(false);
    await read({ serverOk: false, serverStatus: 500 });
    expect(shown('health_warning_generic_title')).toBe(true);
    await read({ serverOk: false, serverStatus: 500, answered: false });
    await waitFor(() => expect(shown('health_warning_generic_title')).toBe(false));
  });

  test('a server toast closed by hand stays away for the page lifetime', async () => {
    const read = mount();
    await read({ serverOk: false, serverStatus: 500 });
    await userEvent.click(screen.getByTestId('toast-close-button'));
    await settle();
    await read({ serverOk: false, serverStatus: 503 });
    expect(shown('health_warning_generic_title')).toBe(false);
  });

  test('three drifting readings in a row raise the clock toast; a good one takes it down', async () => {
    const read = mount();
    await read({ clockDrift: 61_000 });
    await read({ clockDrift: 62_000 });
    expect(shown('device_time_not_synced_title')).toBe(false);
    await read({ clockDrift: 63_000 });
    expect(shown('device_time_not_synced_title')).toBe(true);
    await read({ clockDrift: 10 });
    await waitFor(() => expect(shown('device_time_not_synced_title')).toBe(false));
  });
});
