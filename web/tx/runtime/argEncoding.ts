// The page's arguments in the module's tagged form (signer/include/quorlin/signer/module/value.hpp).
// Types cross unchanged so the module alone applies the conversion rules.

const enum Tag {
  Undefined = 0,
  Null = 1,
  False = 2,
  True = 3,
  Number = 4,
  String = 5,
  Array = 6,
  Other = 8,
}

/** The module reads at most 32 elements of an array argument (the memo). */
const MAX_ARRAY_ELEMENTS = 32;

const utf8 = new TextEncoder();
/** A buffer grown past this by an unusual call is dropped afterwards. */
const KEPT_BYTES = 64 * 1024;

// One writer for every call: the runtime copies the bytes into the module right away, so
// reusing the buffer spares an allocation and a growth per call (calls never nest).
class ByteWriter implements EncodedArgs {
  private bytes = new Uint8Array(256);
  private view = new DataView(this.bytes.buffer);
  length = 0;

  reset(): void {
    this.length = 0;
  }
  private reserve(n: number): void {
    if (this.length + n <= this.bytes.length) return;
    let size = this.bytes.length * 2;
    while (size < this.length + n) size *= 2;
    const grown = new Uint8Array(size);
    grown.set(this.bytes.subarray(0, this.length));
    this.bytes = grown;
    this.view = new DataView(grown.buffer);
  }
  byte(v: number): void {
    this.reserve(1);
    this.bytes[this.length++] = v;
  }
  f64(v: number): void {
    this.reserve(8);
    this.view.setFloat64(this.length, v, true);
    this.length += 8;
  }
  u32(v: number): void {
    this.reserve(4);
    this.view.setUint32(this.length, v, true);
    this.length += 4;
  }
  // Length-prefixed UTF-8. Arguments are mostly short ASCII (amounts, hex), written a
  // character at a time; anything else goes through the encoder.
  text(s: string): void {
    this.reserve(4 + s.length * 3);
    const at = this.length + 4;
    const bytes = this.bytes;
    let n = 0;
    for (; n < s.length; n++) {
      const c = s.charCodeAt(n);
      if (c >= 0x80) break;
      bytes[at + n] = c;
    }
    if (n < s.length) n = utf8.encodeInto(s, bytes.subarray(at)).written;
    this.view.setUint32(this.length, n, true);
    this.length = at + n;
  }
  /** Holds the written bytes in [0, length); no view of them is made, as the runtime copies them at once. */
  get buffer(): Uint8Array {
    return this.bytes;
  }
  /** Zeroes what the last call wrote (a call may carry a seed). */
  wipe(): void {
    this.bytes.fill(0, 0, this.length);
    this.length = 0;
    if (this.bytes.length > KEPT_BYTES) {
      this.bytes = new Uint8Array(256);
      this.view = new DataView(this.bytes.buffer);
    }
  }
}

function writeValue(w: ByteWriter, value: unknown, nested: boolean): void {
  switch (typeof value) {
    case 'undefined':
      w.byte(Tag.Undefined);
      return;
    case 'boolean':
      w.byte(value ? Tag.True : Tag.False);
      return;
    case 'number':
      w.byte(Tag.Number);
      w.f64(value);
      return;
    case 'string':
      w.byte(Tag.String);
      w.text(value);
      return;
    default:
      if (value === null) {
        w.byte(Tag.Null);
      } else if (Array.isArray(value) && !nested) {
        const count = Math.min(value.length, MAX_ARRAY_ELEMENTS);
        w.byte(Tag.Array);
        w.u32(count);
        for (let i = 0; i < count; i++) writeValue(w, value[i], true);
      } else {
        w.byte(Tag.Other);
      }
  }
}

const shared = new ByteWriter();

/** Encoded arguments: the first `length` bytes of `buffer`. */
export interface EncodedArgs {
  readonly buffer: Uint8Array;
  readonly length: number;
}

/**
 * The arguments' bytes, in a buffer shared by all calls: valid until the next call, and
 * to be handed back to `wipeEncodedArgs` once copied.
 */
export function encodeArgs(args: readonly unknown[]): EncodedArgs {
  shared.reset();
  for (const arg of args) writeValue(shared, arg, false);
  return shared;
}

export function wipeEncodedArgs(): void {
  shared.wipe();
}
