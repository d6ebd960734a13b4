// A stand-in for the browser's WebSocket that records what the client sends.
export class FakeSocket {
  static all: FakeSocket[] = [];
  static reset() {
    FakeSocket.all = [];
  }
  static get last(): FakeSocket {
    return FakeSocket.all[FakeSocket.all.length - 1];
  }

  binaryType = 'blob';
  sent: Record<string, unknown>[] = [];
  closed = false;
  onopen: (() => void) | null = null;
  onclose: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;

  constructor(public url: string) {
    FakeSocket.all.push(this);
  }
  send(text: string) {
    this.sent.push(JSON.parse(text));
  }
  close() {
    this.closed = true;
  }

  open() {
    this.onopen?.();
  }
  /** The server drops the connection. */
  drop() {
    this.closed = true;
    this.onclose?.();
  }
  receive(message: unknown) {
    this.onmessage?.({ data: typeof message === 'string' ? message : JSON.stringify(message) });
  }
  sentOf(type: string, channel?: string) {
    return this.sent.filter((m) => m.type === type && (channel === undefined || m.channel === channel));
  }
  subscribedChannels() {
    return this.sentOf('subscribe').map((m) => m.channel as string);
  }
}
