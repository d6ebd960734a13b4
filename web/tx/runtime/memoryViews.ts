// Views of the module's linear memory, made once per buffer: a new typed array costs the
// engine far more than the few bytes a call copies, and a call makes several. Growing the
// memory replaces its buffer, and the next read makes new views.

export class MemoryViews {
  private buffer: ArrayBufferLike | undefined;
  private byteView = new Uint8Array(0);
  private dataView = new DataView(new ArrayBuffer(0));

  constructor(private readonly memory: () => WebAssembly.Memory) {}

  bytes(): Uint8Array {
    this.refresh();
    return this.byteView;
  }

  data(): DataView {
    this.refresh();
    return this.dataView;
  }

  private refresh(): void {
    const buffer = this.memory().buffer;
    if (buffer === this.buffer) return;
    this.buffer = buffer;
    this.byteView = new Uint8Array(buffer);
    this.dataView = new DataView(buffer);
  }
}
