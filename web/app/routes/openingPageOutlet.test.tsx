// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';

let arrive!: (ok: boolean) => void;
vi.mock('./openingChunk', async (original) => ({
  ...(await original<typeof import('./openingChunk')>()),
  importTradeScreenChunk: () =>
    new Promise((ok, fail) => (arrive = (good) => (good ? ok({ default: () => null }) : fail(new Error('offline'))))),
}));
vi.mock('../frame/PageLayout', () => ({ PageLayout: () => null }));

const { OpeningPageOutlet, preloadPage } = await import('./pages');

const outlet = () =>
  render(
    <OpeningPageOutlet loader={<p>loader</p>}>
      <p>page</p>
    </OpeningPageOutlet>,
  );

describe('OpeningPageOutlet', () => {
  test.each([
    ['arrives', true],
    ['fails', false],
  ])('on a trade path it shows the loader until the chunk %s, then the page', async (_, good) => {
    preloadPage('/trade/ETH');
    outlet();
    expect(screen.getByText('loader')).toBeTruthy();
    await act(async () => arrive(good));
    expect(screen.getByText('page')).toBeTruthy();
    expect(screen.queryByText('loader')).toBeNull();
  });

  test('a page whose chunk is not fetched ahead renders at once', () => {
    preloadPage('/portfolio');
    outlet();
    expect(screen.getByText('page')).toBeTruthy();
  });
});
