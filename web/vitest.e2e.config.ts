import { defineConfig } from 'vitest/config';

// Browser tests: suites run side by side, each worker with its own exchange ports
// (e2e/harness/exchange.ts). E2E_WORKERS=1 runs them one at a time.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    setupFiles: ['e2e/harness/servicesPerSuite.ts'],
    pool: 'forks',
    fileParallelism: true,
    maxWorkers: Number(process.env.E2E_WORKERS ?? 4),
    minWorkers: 1,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // Four suites share a loaded machine with their browsers and exchanges: a test that fails is run
    // once more before it counts as failed.
    retry: 1,
  },
});
