// Every icon the screens ask for by name must be drawn by the built-in table: an unknown name is
// taken as an image address, which shows a broken image in Chromium and nothing in WebKitGTK.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import ts from 'typescript';
import { describe, expect, test } from 'vitest';
import { BUILT_IN_ICONS } from './icons';
import { CHART_TYPES, KLINE_STYLES, LAYOUT_ROWS } from '../../pages/trade/tvchart/toolbar/toolbarModel';

const WEB = resolve(__dirname, '../..');
const ICON_PROP = /^(icon|[a-zA-Z]*Icon)$/;
// names of the table are words; glyph texts drawn as they are ('⇅') and image addresses are not
const ICON_NAME = /^[a-zA-Z][a-zA-Z0-9]*$/;

/** Literal names reaching an icon attribute or an icon member: through conditionals, not calls. */
function iconNamesInSource(source: string, file = 'source.tsx'): string[] {
  const sf = ts.createSourceFile(file, source, ts.ScriptTarget.Latest, true, file.endsWith('.tsx') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: string[] = [];
  const literals = (node: ts.Node): void => {
    if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) {
      if (ICON_NAME.test(node.text)) found.push(node.text);
      return;
    }
    if (ts.isCallExpression(node) || ts.isElementAccessExpression(node)) return;
    if (
      ts.isBinaryExpression(node) &&
      node.operatorToken.kind !== ts.SyntaxKind.AmpersandAmpersandToken &&
      node.operatorToken.kind !== ts.SyntaxKind.BarBarToken &&
      node.operatorToken.kind !== ts.SyntaxKind.QuestionQuestionToken
    )
      return;
    if (ts.isConditionalExpression(node)) return [node.whenTrue, node.whenFalse].forEach(literals);
    ts.forEachChild(node, literals);
  };
  const visit = (node: ts.Node): void => {
    if (ts.isJsxAttribute(node) && ICON_PROP.test(node.name.getText()) && node.initializer) literals(node.initializer);
    else if (ts.isPropertyAssignment(node) && ICON_PROP.test(node.name.getText())) literals(node.initializer);
    else ts.forEachChild(node, visit);
  };
  visit(sf);
  return found;
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((entry) => {
    const path = join(dir, entry);
    if (statSync(path).isDirectory()) return [path].flatMap(sourceFiles);
    return /\.tsx?$/.test(entry) && !/\.(test|e2e)\.tsx?$/.test(entry) && !entry.endsWith('.d.ts') ? [path] : [];
  });
}

describe('the icon name scanner', () => {
  test.each([
    ['an attribute', `<Button startIcon="devices" />`, ['devices']],
    ['both arms of a conditional', `<Icon icon={locked ? 'lock' : 'unlock'} />`, ['lock', 'unlock']],
    ['a guarded name', `<Button endIcon={busy && 'spinner'} />`, ['spinner']],
    ['a member of a table', `const links = [{ icon: 'discord', href }];`, ['discord']],
    [
      'not names built at run time, compared or glyphs',
      `<Icon icon={iconOf(s)} /> ; x = { icon: '⇅' }; <Icon icon={k === 'a' ? 'b' : v} />`,
      ['b'],
    ],
  ])('%s', (_, source, expected) => {
    expect(iconNamesInSource(source)).toEqual(expected);
  });
});

test('every icon the screens name is in the table', () => {
  const named = new Map<string, string>();
  for (const dir of ['app', 'pages', 'strategy']) {
    for (const file of sourceFiles(join(WEB, dir))) {
      for (const name of iconNamesInSource(readFileSync(file, 'utf8'), file))
        if (!named.has(name)) named.set(name, file.slice(WEB.length + 1));
    }
  }
  // the chart toolbar keeps its icons in tables of tuples
  for (const [, , icon] of [...LAYOUT_ROWS.flat(), ...CHART_TYPES, ...KLINE_STYLES])
    if (!named.has(icon)) named.set(icon, 'toolbarModel.ts');
  expect(named.size).toBeGreaterThan(40);
  expect([...named].filter(([name]) => !(name in BUILT_IN_ICONS)).map(([name, file]) => `${name} (${file})`)).toEqual([]);
});
