import { clsx, type ClassValue } from 'clsx';
import { extendTailwindMerge } from 'tailwind-merge';

const merge = extendTailwindMerge({ cacheSize: 500 });

/** Joins class values and lets the later of two conflicting utility classes win. */
export function mergeClassNames(...values: ClassValue[]): string {
  return merge(clsx(values));
}
