// @vitest-environment jsdom
import { render, screen, waitFor } from '@testing-library/react';
import { lazy, useEffect } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { RootLayout } from './RootLayout';

const stream = vi.hoisted(() => ({ started: 0 }));
vi.mock('../../stream', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  useStreamBootstrap: () => useEffect(() => void stream.started++, []),
}));
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;
window.matchMedia ??= ((query: string) => ({
  matches: false,
  media: query,
  addEventListener() {},
  removeEventListener() {},
  addListener() {},
  removeListener() {},
})) as unknown as typeof window.matchMedia;

// A page whose chunk never arrives.
const Loading = lazy(() => new Promise<never>(() => {}));

function Broken(): never {
  throw new Error('render failure');
}

const open = (path: string) => {
  const router = createMemoryRouter(
    [
      {
        path: '/',
        element: <RootLayout />,
        children: [
          { path: 'ok', element: <p>page body</p> },
          { path: 'broken', element: <Broken /> },
          { path: 'loading', element: <Loading /> },
        ],
      },
    ],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
};

test('the routed page renders inside the frame once the texts are ready', async () => {
  open('/ok');
  expect(screen.getByTestId('app-root')).toBeInTheDocument();
  expect(await screen.findByText('page body')).toBeInTheDocument();
  expect(screen.queryByTestId('full-screen-loader')).toBeNull();
});

test('a rendering error anywhere below is replaced by the error page', async () => {
  const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
  open('/broken');
  expect(await screen.findByTestId('error-page')).toBeInTheDocument();
  expect(screen.getByText('Something unexpected happened')).toBeInTheDocument();
  expect(screen.getByRole('button', { name: 'Return to homepage' })).toBeInTheDocument();
  quiet.mockRestore();
});

test('a page still loading shows the loader without holding back the stream', async () => {
  stream.started = 0;
  open('/loading');
  expect(await screen.findByTestId('full-screen-loader')).toBeInTheDocument();
  await waitFor(() => expect(stream.started).toBe(1));
});
