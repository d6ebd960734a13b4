// Which screens hold which feeds of the stream. A feed is a named set of channels (a market's trades
// and book, a pool's channels, the shared candle feed); every screen that shows one holds it, a
// channel is subscribed while any held feed names it, and it is unsubscribed when the last holder
// leaves. Holds outlive a connection: every new connection subscribes the held channels again.
import type { SubscribeRequest } from './channels';

interface Feed {
  holders: number;
  /** The channels as the first holder asked for them; a feed with none is served by its owner. */
  requests: readonly SubscribeRequest[];
}
export type Feeds = Readonly<Record<string, Feed>>;

export const feedHolders = (feeds: Feeds, key: string): number => feeds[key]?.holders ?? 0;

const holdsChannel = (feeds: Feeds, channel: string) => Object.values(feeds).some((f) => f.requests.some((r) => r.channel === channel));

/** One more holder of `key`; what comes back is what nobody held before and must be sent now. */
export function holdFeed(
  feeds: Feeds,
  key: string,
  requests: readonly SubscribeRequest[],
): { feeds: Feeds; toSubscribe: SubscribeRequest[] } {
  const feed = feeds[key];
  if (feed) return { feeds: { ...feeds, [key]: { ...feed, holders: feed.holders + 1 } }, toSubscribe: [] };
  const toSubscribe = requests.filter((r) => !holdsChannel(feeds, r.channel));
  return { feeds: { ...feeds, [key]: { holders: 1, requests } }, toSubscribe };
}

/** One holder fewer of `key`; what comes back are the channels nobody holds any more. */
export function releaseFeed(feeds: Feeds, key: string): { feeds: Feeds; toUnsubscribe: string[] } {
  const feed = feeds[key];
  if (!feed) return { feeds, toUnsubscribe: [] };
  if (feed.holders > 1) return { feeds: { ...feeds, [key]: { ...feed, holders: feed.holders - 1 } }, toUnsubscribe: [] };
  const rest = { ...feeds };
  delete rest[key];
  const channels = feed.requests.map((r) => r.channel).filter((c) => !holdsChannel(rest, c));
  return { feeds: rest, toUnsubscribe: channels };
}

/** Every held channel once, in the order its feed was first held: what a new connection sends. */
export function heldRequests(feeds: Feeds): SubscribeRequest[] {
  const seen = new Set<string>();
  const out: SubscribeRequest[] = [];
  for (const feed of Object.values(feeds))
    for (const r of feed.requests) {
      if (seen.has(r.channel)) continue;
      seen.add(r.channel);
      out.push(r);
    }
  return out;
}
