// Lint rules chosen to catch faults: promises left unhandled, `any` leaking past a boundary, casts
// that hide a type, hooks called out of order or with stale inputs, controls a keyboard or a screen
// reader cannot use. Layout is Prettier's. `make test` fails on any finding, warnings included.
import js from '@eslint/js';
import jsxA11y from 'eslint-plugin-jsx-a11y';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

const KNOWN_SAFE = [
  { from: 'package', package: 'react-router', name: ['NavigateFunction', 'navigate'] },
  { from: 'package', package: '@tanstack/query-core', name: 'fetchNextPage' },
];

const TESTS = ['**/*.test.{ts,tsx}', '**/test[A-Z]*.{ts,tsx}', '**/testing/**', 'e2e/**', 'bench/**'];

export default tseslint.config(
  {
    ignores: [
      'dist/',
      'dist-e2e/',
      'dist-e2e-*/',
      'dist-release/',
      'node_modules/',
      'public/',
      'test-results/',
      'playwright-report/',
      'bench/lighthouse/node_modules/',
    ],
  },
  {
    // The harness servers, benchmarks and generators, run by Node without types.
    files: ['**/*.{js,mjs}'],
    extends: [js.configs.recommended],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ['**/*.{ts,tsx,mts}'],
    languageOptions: {
      parser: tseslint.parser,
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    plugins: { '@typescript-eslint': tseslint.plugin, 'react-hooks': reactHooks },
    rules: {
      '@typescript-eslint/no-explicit-any': 'error',
      // The router's navigate answers a promise only under a data router, which this client does
      // not use, and it never rejects; a query's next-page fetch reports its errors in the query.
      '@typescript-eslint/no-floating-promises': ['error', { allowForKnownSafeCalls: KNOWN_SAFE }],
      '@typescript-eslint/no-misused-promises': ['error', { checksVoidReturn: { arguments: true, attributes: true } }],
      // `as never` and `as unknown` erase a type on purpose; the rule judges them against the
      // receiver and misses that a generic call infers from them.
      '@typescript-eslint/no-unnecessary-type-assertion': ['error', { typesToIgnore: ['never', 'unknown'] }],
      '@typescript-eslint/await-thenable': 'error',
      // The plugin's newer rules judge code for the React Compiler, which this build does not run;
      // they fire on the latest-value ref and on reading the clock in render, both correct here.
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
    },
  },
  {
    files: ['**/*.tsx'],
    extends: [jsxA11y.flatConfigs.recommended],
    rules: {
      // Tab lists and radio groups keep focus on their items (one in the tab order) and move it with
      // the arrow keys from the container's handler; the rule asks the container itself to take focus.
      'jsx-a11y/interactive-supports-focus': 'off',
      // Only the first field of a dialog or search popover the user has just opened takes focus,
      // where focus has to move into it anyway.
      'jsx-a11y/no-autofocus': 'off',
      // A figure with an explanation is a span the keyboard must reach to open its tooltip, and a
      // scrolling region takes focus so the keyboard can scroll it.
      'jsx-a11y/no-noninteractive-tabindex': ['error', { tags: ['span'], roles: ['tabpanel', 'region'], allowExpressionValues: true }],
    },
  },
  {
    // Tests feed deliberately malformed answers and reach into globals the page sets.
    files: TESTS,
    // Rich-text tests hand the renderer empty link elements, which it fills with the text's words.
    rules: { '@typescript-eslint/no-explicit-any': 'off', 'jsx-a11y/anchor-has-content': 'off' },
  },
);
