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

class ByteWriter {
  private bytes = new Uint8Array(64);
  private view = new DataView(this.bytes.buffer);
  length = 0;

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
  raw(b: Uint8Array): void {
    this.reserve(b.length);
    this.bytes.set(b, this.length);
    this.length += b.length;
  }
  result(): Uint8Array {
    return this.bytes.subarray(0, this.length);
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
    case 'string': {
      const bytes = utf8.encode(value);
      w.byte(Tag.String);
      w.u32(bytes.length);
      w.raw(bytes);
      return;
    }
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

export function encodeArgs(args: readonly unknown[]): Uint8Array {
  const w = new ByteWriter();
  for (const arg of args) writeValue(w, arg, false);
  return w.result();
}
