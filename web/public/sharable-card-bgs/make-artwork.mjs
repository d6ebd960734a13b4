// Draws the share-card artwork (backgrounds, thumbnails, the fees card and the wordmark) as PNGs.
// Run from web/: `node public/sharable-card-bgs/make-artwork.mjs`. Output is deterministic.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const publicDir = join(here, '..');

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

/** RGBA pixels (Uint8Array, w*h*4) to PNG; rows use the "up" filter, which packs smooth art small. */
function encodePng(w, h, px, alpha) {
  const bpp = alpha ? 4 : 3;
  const raw = Buffer.alloc(h * (w * bpp + 1));
  for (let y = 0; y < h; y++) {
    const row = y * (w * bpp + 1);
    raw[row] = y === 0 ? 0 : 2;
    for (let x = 0; x < w; x++) {
      for (let c = 0; c < bpp; c++) {
        const v = px[(y * w + x) * 4 + c];
        const up = y === 0 ? 0 : px[((y - 1) * w + x) * 4 + c];
        raw[row + 1 + x * bpp + c] = (v - up) & 0xff;
      }
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = alpha ? 6 : 2;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
  ]);
}

const COLOURS = { blue: [70, 120, 255], green: [73, 219, 161], red: [255, 76, 97] };
const BASE = [6, 6, 12];
const mix = (a, b, t) => a.map((v, i) => Math.round(v + (b[i] - v) * Math.max(0, Math.min(1, t))));
// Quantised shades keep runs of equal bytes, which deflate packs tightly.
const q = (t) => Math.round(t * 24) / 24;

/** Each theme: a glow, a motif and how strong the tint is; all drawn from simple fields. */
const THEMES = {
  none: (x, y) => 0.55 * Math.exp(-(((x - 0.85) ** 2) / 0.18 + ((y - 0.1) ** 2) / 0.25)),
  chad: (x, y) => 0.5 * (1 - y) * (((Math.floor((x + y) * 14) % 2) === 0) ? 1 : 0.55),
  pepe: (x, y) => 0.6 * Math.exp(-(((x - 0.8) ** 2 + (y - 0.5) ** 2) / 0.06)) + 0.12,
  mask: (x, y) => 0.45 * (Math.abs(Math.sin(x * 9)) * (1 - y) + 0.2),
  eva: (x, y) => 0.5 * (((Math.floor(x * 20) + Math.floor(y * 10)) % 2 === 0) ? 0.9 : 0.35) * x,
  'han-mirelo': (x, y) => 0.5 * (0.5 + 0.5 * Math.cos(Math.hypot(x - 0.8, y - 0.3) * 28)) * Math.exp(-Math.hypot(x - 0.8, y - 0.3) * 2.5),
  'gold-tier': (x, y) => 0.35 + 0.45 * Math.exp(-(((x - 0.75) ** 2) / 0.1 + (y ** 2) / 0.3)),
};
const GOLD = [232, 186, 82];

function paint(w, h, field, tint) {
  const px = new Uint8Array(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const c = mix(BASE, tint, q(field(x / w, y / h)));
      px.set([...c, 255], (y * w + x) * 4);
    }
  }
  return px;
}

function write(path, w, h, px, alpha = false) {
  const file = join(publicDir, path);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, encodePng(w, h, px, alpha));
}

for (const [theme, field] of Object.entries(THEMES)) {
  for (const [colour, tint] of Object.entries(COLOURS)) {
    if (theme === 'gold-tier' && colour !== 'green') {
      // Gold is offered only for profits: its other colours are placeholders.
      write(`sharable-card-bgs/desktop/${theme}-${colour}.png`, 2, 17, paint(2, 17, () => 0, tint));
      write(`sharable-card-bgs/mobile/${theme}-${colour}.png`, 2, 17, paint(2, 17, () => 0, tint));
      continue;
    }
    const t = theme === 'gold-tier' ? GOLD : tint;
    write(`sharable-card-bgs/desktop/${theme}-${colour}.png`, 700, 375, paint(700, 375, field, t));
    write(`sharable-card-bgs/mobile/${theme}-${colour}.png`, 366, 320, paint(366, 320, field, t));
  }
  write(`sharable-card-bgs/${theme}-mini.png`, 48, 48, paint(48, 48, field, theme === 'gold-tier' ? GOLD : COLOURS.green));
}
// The chart theme: a neutral base under the generated bars, and its thumbnail.
write('sharable-card-bgs/desktop/pnl-gray.png', 700, 375, paint(700, 375, (x, y) => 0.18 * (1 - y) + 0.05 * x, [180, 180, 182]));
write('sharable-card-bgs/pnl-chart-mini.png', 48, 48, paint(48, 48, (x, y) => ((Math.floor(x * 8) % 2 === 0) && y > 0.3 + 0.5 * Math.abs(Math.sin(x * 7)) ? 0.7 : 0.1), COLOURS.green));
write('fee_bg.png', 1080, 1350, paint(1080, 1350, (x, y) => 0.5 * Math.exp(-(((x - 0.9) ** 2) / 0.2 + ((y - 0.05) ** 2) / 0.15)) + 0.25 * Math.exp(-(((x - 0.1) ** 2) / 0.1 + ((y - 1) ** 2) / 0.1)), COLOURS.green));

// The wordmark: blocky capitals on a transparent ground, 512 × 165.
const GLYPHS = {
  Q: ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
  U: ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
  O: ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
  R: ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
  L: ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
  I: ['11111', '00100', '00100', '00100', '00100', '00100', '11111'],
  N: ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
};
{
  const w = 512, h = 165, cell = 12, word = 'QUORLIN';
  const px = new Uint8Array(w * h * 4);
  const left = Math.floor((w - (word.length * 6 - 1) * cell) / 2), top = Math.floor((h - 7 * cell) / 2);
  [...word].forEach((letter, i) => GLYPHS[letter].forEach((row, gy) => [...row].forEach((on, gx) => {
    if (on !== '1') return;
    for (let y = 0; y < cell; y++) for (let x = 0; x < cell; x++) {
      px.set([243, 243, 243, 255], ((top + gy * cell + y) * w + left + (i * 6 + gx) * cell + x) * 4);
    }
  })));
  write('quorlin.png', w, h, px, true);
}
