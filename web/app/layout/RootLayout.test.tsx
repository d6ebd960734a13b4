// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { RootLayout } from './RootLayout';

vi.mock('../../stream', async (importOriginal) => ({ ...(await importOriginal<object>()), useStreamBootstrap: () => {} }));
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
