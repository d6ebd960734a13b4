#!/usr/bin/env node
// Commands for a running devnet services process (main.mjs), from the command line:
//
//   node devnet/services/control.mjs [--port 8792] switch NAME [TEXT]   a run-time switch, in English; no TEXT restores it
//   node devnet/services/control.mjs [--port 8792] text [--language en] NAMESPACE KEY [TEXT]
//   node devnet/services/control.mjs [--port 8792] state | reset
//
// e.g. `switch test_maintenance "Back at 14:00 UTC."` puts the client behind its maintenance page
// at its next load, and `switch test_maintenance " "` (one blank, "off") lets it through again.
import { parseArgs } from 'node:util';
import { SWITCHES } from './translations.mjs';

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    port: { type: 'string', default: '8792' },
    language: { type: 'string', default: 'en' },
  },
});
const base = `http://127.0.0.1:${values.port}/control`;
const [command, ...args] = positionals;

async function call(path, body) {
  const response = await fetch(`${base}${path}`, body === undefined ? {} : { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
  const out = await response.text();
  if (!response.ok) throw new Error(`${path}: ${response.status} ${out}`);
  return JSON.parse(out);
}

const print = (value) => console.log(JSON.stringify(value, null, 2));
const textOrRestore = (value) => (value === undefined ? null : value);

async function main() {
  switch (command) {
    case 'switch': {
      const [name, value] = args;
      if (!name) throw new Error(`switch NAME [TEXT]; the switches: ${Object.keys(SWITCHES).join(', ')}, global_announcement_<id>_(title|body|image|cta)`);
      return print((await call('/translations/switches', { [name]: textOrRestore(value) })).changed);
    }
    case 'text': {
      const [namespace, key, value] = args;
      if (!namespace || !key) throw new Error('text [--language en] NAMESPACE KEY [TEXT]');
      return print((await call('/translations/texts', { language: values.language, namespace, texts: { [key]: textOrRestore(value) } })).changed);
    }
    case 'state':
      return print(await call(''));
    case 'reset':
      return print(await call('/reset', {}));
    default:
      throw new Error('commands: switch, text, state, reset (see the head of this file)');
  }
}

main().catch((error) => {
  console.error(`control: ${error.message}`);
  process.exit(1);
});
