// The two 2.5 s loops that keep the connection: reopening it and checking it still answers.
import { useStreamStore } from './streamStore';

const STREAM_TICK_MS = 2_500;
const MAX_PONG_GAP_MS = 12_000;

/** Runs connect now and every tick; connect returns at once while a connection exists. */
export function startConnectLoop(connect: () => void): () => void {
  connect();
  const timer = setInterval(connect, STREAM_TICK_MS);
  return () => clearInterval(timer);
}

/** Pings every tick; a pong that lags the previous ping by more than 12 s drops the connection. */
export function startKeepAlive(): () => void {
  const timer = setInterval(() => {
    const { lastPingTime, lastPongTime, actions } = useStreamStore.getState();
    if (lastPingTime !== null && lastPongTime !== null && lastPingTime - lastPongTime > MAX_PONG_GAP_MS) {
      actions.forceClose();
      return;
    }
    actions.ping();
  }, STREAM_TICK_MS);
  return () => clearInterval(timer);
}
