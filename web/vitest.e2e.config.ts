import { defineConfig } from 'vitest/config';

// Browser tests: one suite at a time, because each suite owns the test exchange's fixed port.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
