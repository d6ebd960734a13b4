// Remembers an API key (or reads it back) through the front end's own storage module, as the
// authenticate dialog does with Remember me on, and reports what it saw to the test's server.
import { readStoredSignature, sealingMode, writeStoredSignature } from '../../../web/core/storage';
import { installHostVaultKey } from '../../../web/app/desktop/hostVaultKey';

const params = new URLSearchParams(location.search);
const report = (kind: string, data: Record<string, unknown>) =>
  fetch(`http://127.0.0.1:${params.get('report')}/`, {
    method: 'POST',
    body: JSON.stringify({ kind, data: { run: params.get('run'), ...data } }),
  });

async function run(): Promise<void> {
  const phase = params.get('phase');
  // "legacy" writes as an earlier desktop build did: under a key kept in the profile.
  if (phase !== 'legacy') installHostVaultKey();
  const mode = await sealingMode();
  if (phase === 'write' || phase === 'legacy') {
    // Made here, never in the address, which the engine may keep on disk.
    const hex = (n: number) => Array.from(crypto.getRandomValues(new Uint8Array(n)), (b) => b.toString(16).padStart(2, '0')).join('');
    const key = { pk: hex(40), seed: hex(32) };
    await writeStoredSignature({ '7': key });
    await report('written', { mode, key, record: localStorage.getItem('signature_v5') });
  } else {
    const stored = await readStoredSignature();
    await report('read', { mode, stored, record: localStorage.getItem('signature_v5') });
  }
}

run().catch((error: unknown) => report('failed', { error: String(error) }));
