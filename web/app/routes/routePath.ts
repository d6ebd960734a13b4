// In-app paths built from values another service sent: each value becomes exactly one encoded
// segment, so "/", "?" or "#" inside it stay part of it. "", "." and ".." cannot be a segment
// (a browser resolves the dot segments, encoded or not, and the link would climb out of the page
// it is for), and neither can anything but text or a finite number: such a value gives no path.
export function pathOf(base: string, ...values: unknown[]): string | null {
  const segments: string[] = [];
  for (const value of values) {
    const text = typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : null;
    if (text === null || text === '' || text === '.' || text === '..') return null;
    segments.push(encodeURIComponent(text));
  }
  return `${base}/${segments.join('/')}`;
}
