// Lists the class names the screens write, for the check that every one of them has a style.
// What it reads, per .ts/.tsx source file (tests left out):
// - the value of every JSX attribute named `className` or ending in `ClassName`;
// - the arguments of calls to the class joiners `clsx`, `cn`, `mergeClassNames`, `twMerge`
//   (string arguments, strings inside conditionals / arrays, and the keys of object arguments).
// Inside those it takes string literals and the fixed text of template literals. A word that
// touches a `${...}` (such as `qt-roll-${state}`) is built at run time and is left out, as are
// strings compared with `===`/`!==`, strings passed to other functions, and class names kept in
// variables outside those places.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import ts from 'typescript';

const JOINERS = new Set(['clsx', 'cn', 'mergeClassNames', 'twMerge']);
const COMPARISONS = new Set([
  ts.SyntaxKind.EqualsEqualsEqualsToken,
  ts.SyntaxKind.ExclamationEqualsEqualsToken,
  ts.SyntaxKind.EqualsEqualsToken,
  ts.SyntaxKind.ExclamationEqualsToken,
]);

export interface ClassUse {
  name: string;
  file: string;
}

function words(text: string): string[] {
  return text.split(/\s+/).filter(Boolean);
}

/** Words of a template literal, dropping those glued to a substitution. */
function templateWords(node: ts.TemplateExpression): string[] {
  const parts = [node.head.text, ...node.templateSpans.map((s) => s.literal.text)];
  const out: string[] = [];
  parts.forEach((part, i) => {
    const ws = part.split(/(\s+)/);
    ws.forEach((w, j) => {
      if (!w.trim()) return;
      const gluedLeft = j === 0 && i > 0;
      const gluedRight = j === ws.length - 1 && i < parts.length - 1;
      if (!gluedLeft && !gluedRight) out.push(w);
    });
  });
  return out;
}

function collect(node: ts.Node, into: string[]): void {
  if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) {
    into.push(...words(node.text));
    return;
  }
  if (ts.isTemplateExpression(node)) {
    into.push(...templateWords(node));
    // a substitution standing alone between spaces is a class of its own; one glued to text builds a name
    const parts = [node.head.text, ...node.templateSpans.map((s) => s.literal.text)];
    node.templateSpans.forEach((span, i) => {
      const before = parts[i];
      const after = parts[i + 1];
      if ((before === '' || /\s$/.test(before)) && (after === '' || /^\s/.test(after))) collect(span.expression, into);
    });
    return;
  }
  if (ts.isBinaryExpression(node) && COMPARISONS.has(node.operatorToken.kind)) return;
  if (ts.isCallExpression(node)) {
    if (isJoiner(node)) node.arguments.forEach((a) => collect(a, into));
    return;
  }
  if (ts.isElementAccessExpression(node)) return collect(node.expression, into);
  if (ts.isPropertyAssignment(node)) {
    const key = node.name;
    if (ts.isStringLiteral(key) || ts.isIdentifier(key)) into.push(...words(key.text));
    return;
  }
  if (ts.isShorthandPropertyAssignment(node)) return;
  ts.forEachChild(node, (child) => collect(child, into));
}

function isJoiner(node: ts.CallExpression): boolean {
  return ts.isIdentifier(node.expression) && JOINERS.has(node.expression.text);
}

function isClassAttribute(node: ts.JsxAttribute): boolean {
  const name = node.name.getText();
  return name === 'className' || name.endsWith('ClassName');
}

export function classNamesInSource(source: string, file = 'source.tsx'): string[] {
  const sf = ts.createSourceFile(file, source, ts.ScriptTarget.Latest, true, file.endsWith('.tsx') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: string[] = [];
  const visit = (node: ts.Node): void => {
    if (ts.isJsxAttribute(node) && isClassAttribute(node) && node.initializer) {
      collect(node.initializer, found);
      return;
    }
    if (ts.isCallExpression(node) && isJoiner(node)) {
      node.arguments.forEach((a) => collect(a, found));
      return;
    }
    ts.forEachChild(node, visit);
  };
  visit(sf);
  // keep words that can be class names; drops stray punctuation and empty pieces
  return found.filter((w) => /^[!-]?[a-zA-Z_@[][^\s'"`]*$/.test(w));
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((entry) => {
    const path = join(dir, entry);
    if (statSync(path).isDirectory()) return entry === 'node_modules' ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry) && !/\.(test|e2e)\.tsx?$/.test(entry) && !entry.endsWith('.d.ts') ? [path] : [];
  });
}

/** Every class name used under the given folders, one entry per name with the first file using it. */
export function usedClassNames(dirs: string[]): ClassUse[] {
  const seen = new Map<string, string>();
  for (const dir of dirs) {
    for (const file of sourceFiles(dir)) {
      for (const name of classNamesInSource(readFileSync(file, 'utf8'), file)) if (!seen.has(name)) seen.set(name, file);
    }
  }
  return [...seen].map(([name, file]) => ({ name, file }));
}
