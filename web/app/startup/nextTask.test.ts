import { nextTask } from './nextTask';

describe('nextTask', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('continues in a task of its own, after the current task and its microtasks', async () => {
    const seen: string[] = [];
    const done = nextTask().then(() => seen.push('next task'));
    queueMicrotask(() => seen.push('microtask'));
    await Promise.resolve();
    seen.push('still the current task');
    await done;
    expect(seen).toEqual(['microtask', 'still the current task', 'next task']);
  });

  it("takes the browser's scheduler where there is one", async () => {
    const yieldToBrowser = vi.fn(() => Promise.resolve());
    vi.stubGlobal('scheduler', { yield: yieldToBrowser });
    await nextTask();
    expect(yieldToBrowser).toHaveBeenCalledOnce();
  });
});
