// @vitest-environment jsdom
async function freshOn(path: string) {
  vi.resetModules();
  window.history.replaceState(null, '', path);
  return import('./firstScreen');
}
function watch(p: Promise<void>) {
  const state = { done: false };
  void p.then(() => (state.done = true));
  return state;
}
const flush = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

test('on the trade page what waits goes once the book shows its rows, not at the first idle moment', async () => {
  const { firstScreenDrawn, markFirstScreenDrawn } = await freshOn('/trade/ETH');
  const drawn = watch(firstScreenDrawn());
  await vi.advanceTimersByTimeAsync(5_000);
  expect(drawn.done).toBe(false);
  markFirstScreenDrawn();
  await flush();
  expect(drawn.done).toBe(true);
});

test('a mark made before anything waits is kept', async () => {
  const { firstScreenDrawn, markFirstScreenDrawn } = await freshOn('/trade/ETH');
  markFirstScreenDrawn();
  const drawn = watch(firstScreenDrawn());
  await flush();
  expect(drawn.done).toBe(true);
});

test.each([
  ['/trade/ETH', 8_000],
  ['/portfolio', 4_000],
])('on %s it goes after %i ms at the latest', async (path, limit) => {
  const { firstScreenDrawn } = await freshOn(path);
  const drawn = watch(firstScreenDrawn());
  await vi.advanceTimersByTimeAsync(limit - 1);
  expect(drawn.done).toBe(false);
  await vi.advanceTimersByTimeAsync(1);
  expect(drawn.done).toBe(true);
});
