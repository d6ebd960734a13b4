// Every class name a screen writes must have a style: a class selector in one of the client's
// stylesheets, or a utility the theme's engine generates (so a colour outside the palette fails).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { __unstable__loadDesignSystem } from '@tailwindcss/node';
import { describe, expect, test } from 'vitest';
import { classNamesInSource, usedClassNames } from './usedClassNames';

const WEB = resolve(__dirname, '../..');
const STYLES = resolve(__dirname);

function stylesheets(dir: string): string[] {
  return readdirSync(dir).flatMap((entry) => {
    const path = join(dir, entry);
    if (statSync(path).isDirectory()) return stylesheets(path);
    return entry.endsWith('.css') ? [path] : [];
  });
}

/** Class names that appear in a selector of the given stylesheets. */
function selectorClasses(files: string[]): Set<string> {
  const names = new Set<string>();
  for (const file of files) {
    const text = readFileSync(file, 'utf8')
      .replace(/\/\*[\s\S]*?\*\//g, '')
      .replace(/url\([^)]*\)/g, '');
    for (const m of text.matchAll(/\.(-?[_a-zA-Z](?:[\w-]|\\.)*)/g)) names.add(m[1].replace(/\\/g, ''));
  }
  return names;
}

describe('the scanner', () => {
  test.each([
    ['a plain attribute', `<div className="a b-c" />`, ['a', 'b-c']],
    ['a template keeps fixed words and drops built ones', "const x = <div className={`a q-btn-${v ?? 'n'} b`} />;", ['a', 'b']],
    ['a substitution standing alone is read', "const x = <div className={`a ${on ? 'b' : 'c'}`} />;", ['a', 'b', 'c']],
    [
      'conditionals and joiner calls',
      `<i className={mergeClassNames('a', on && 'b', on ? 'c' : 'd', { e: on })} />`,
      ['a', 'b', 'c', 'd', 'e'],
    ],
    ['a joiner outside JSX', `const c = clsx('x', ['y'])`, ['x', 'y']],
    ['strings compared or passed elsewhere are not classes', `<i className={side === 'buy' ? 'g' : f('h')} />`, ['g']],
    ['props ending in ClassName', `<Box contentClassName="p" />`, ['p']],
  ])('%s', (_, source, expected) => {
    expect(classNamesInSource(source)).toEqual(expected);
  });
});

describe('class names used by the screens', () => {
  test('each one has a style', async () => {
    const used = usedClassNames([join(WEB, 'app'), join(WEB, 'pages'), join(WEB, 'strategy')]);
    expect(used.length).toBeGreaterThan(300);
    const defined = selectorClasses([
      ...stylesheets(join(WEB, 'app')),
      ...stylesheets(join(WEB, 'pages')),
      ...stylesheets(join(WEB, 'strategy')),
    ]);
    const candidates = used.filter((u) => !defined.has(u.name));
    const design = await __unstable__loadDesignSystem(readFileSync(join(STYLES, 'index.css'), 'utf8'), { base: STYLES });
    const css = design.candidatesToCss(candidates.map((u) => u.name));
    const missing = candidates.filter((_, i) => !css[i]).map((u) => `${u.name} (${u.file.slice(WEB.length + 1)})`);
    expect(missing).toEqual([]);
  }, 30_000);
});
