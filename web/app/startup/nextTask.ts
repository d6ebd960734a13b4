// Long pieces of work are cut into tasks of their own, so that the browser paints and reads the
// stream's frames between them: code after `await nextTask()` runs in a new task, not in the
// microtasks of the one that was running.
type TaskScheduler = { yield?: () => Promise<void> };

export function nextTask(): Promise<void> {
  const scheduler = (globalThis as { scheduler?: TaskScheduler }).scheduler;
  if (scheduler?.yield) return scheduler.yield();
  // Without the scheduler (WebKit): a message is a task with no timer's minimum delay.
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
