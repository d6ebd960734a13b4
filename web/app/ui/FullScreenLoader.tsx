import { useState } from 'react';
import { MatrixLoader, type MatrixPattern } from './MatrixLoader';
import { mergeClassNames } from './mergeClassNames';

export const LOADER_ANIMATIONS = ['/rive/grid_loader_random.riv', '/rive/grid_loader_diagonal.riv'] as const;

/** The animation alternates every five minutes of wall-clock time, chosen once per mount. */
export function pickLoaderAnimation(nowMs: number): (typeof LOADER_ANIMATIONS)[number] {
  return LOADER_ANIMATIONS[Math.floor(Math.floor(nowMs / 60_000) / 5) % 2];
}

// The two grid animations are drawn with the dot matrix: "random" as the chase, "diagonal" as the bloom.
const PATTERN_OF: Record<(typeof LOADER_ANIMATIONS)[number], MatrixPattern> = {
  '/rive/grid_loader_random.riv': 'pending',
  '/rive/grid_loader_diagonal.riv': 'open',
};

export function FullScreenLoader({ className }: { className?: string }) {
  const [animation] = useState(() => pickLoaderAnimation(Date.now()));
  return (
    <div
      className={mergeClassNames('q-fullscreen-loader', className)}
      role="status"
      aria-label="Loading"
      data-animation={animation}
      data-testid="full-screen-loader"
    >
      <MatrixLoader pattern={PATTERN_OF[animation]} color="white" size="md" className="q-loader-128" />
    </div>
  );
}
