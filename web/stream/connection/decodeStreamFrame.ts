// One frame in, one message object out (or nothing when the frame is not readable).
import type { Unpackr } from 'msgpackr';
import type { StreamEncoding } from '../../core/environment';

// The MessagePack reader is fetched only by a connection that uses it (never on a JSON host).
let unpackr: Unpackr | null = null;

/** Makes frames of this encoding readable; resolves at once for JSON. */
export async function prepareStreamDecoder(encoding: StreamEncoding): Promise<void> {
  if (encoding !== 'msgpack' || unpackr) return;
  const { Unpackr } = await import('msgpackr');
  unpackr ??= new Unpackr({ int64AsType: 'number', mapsAsObjects: true, useRecords: false });
}

export type StreamMessage = { type?: string; channel?: string; [field: string]: unknown };

export function decodeStreamFrame(data: unknown, encoding: StreamEncoding): StreamMessage | null {
  try {
    let value: unknown;
    if (encoding === 'json') {
      const text = typeof data === 'string' ? data : new TextDecoder().decode(toBytes(data));
      value = JSON.parse(text);
    } else {
      if (!unpackr) return null;
      value = unpackr.unpack(toBytes(data));
    }
    return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as StreamMessage) : null;
  } catch {
    return null;
  }
}

function toBytes(data: unknown): Uint8Array {
  if (data instanceof Uint8Array) return data;
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  if (typeof data === 'string') return new TextEncoder().encode(data);
  throw new Error('unsupported frame');
}
