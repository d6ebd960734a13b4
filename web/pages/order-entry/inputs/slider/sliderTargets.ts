// Where the slider's three press targets land, snapped to its step.
export const TICK_COUNT = 17;
const TARGET_RATIOS = [0.25, 0.5, 0.75];

function snapToStep(value: number, min: number, max: number, step: number): number {
  const snapped = Math.round((value - min) / step) * step + min;
  return Math.min(max, Math.max(min, snapped));
}

export function sliderPressTargets(min: number, max: number, step: number): number[] {
  return TARGET_RATIOS.map((r) => snapToStep(min + (max - min) * r, min, max, step));
}

/** A press counts as a click only when the same pointer barely moved. */
export function isPressNotDrag(down: { x: number; y: number; id: number }, up: { x: number; y: number; id: number }): boolean {
  return down.id === up.id && Math.abs(down.x - up.x) <= 1 && Math.abs(down.y - up.y) <= 1;
}
