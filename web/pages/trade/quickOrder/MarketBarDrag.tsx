// The market bar, moved by its handle anywhere inside the chart area; the offset lands on release.
import { DndContext, PointerSensor, useDraggable, useSensor, useSensors, type Modifier } from '@dnd-kit/core';
import { useState } from 'react';
import { QuickOrderBar } from './QuickOrderBar';

// The bar opens at the foot of the chart, over the volume bars and just above the time axis (its
// 40 px, the axis's 28 px and a margin), so that it hides no candle until the user moves it.
const FOOT_CLEARANCE = 40 + 28 + 8;
const startIn = (area: HTMLElement | null) => (area ? { x: 8, y: Math.max(0, area.clientHeight - FOOT_CLEARANCE) } : { x: 8, y: 100 });

function clampTo(area: HTMLElement | null, x: number, y: number, width: number, height: number) {
  if (!area) return { x, y };
  return { x: Math.max(0, Math.min(area.clientWidth - width, x)), y: Math.max(0, Math.min(area.clientHeight - height, y)) };
}

export function MarketBarDrag({ area, onClose }: { area: HTMLElement | null; onClose: () => void }) {
  const [moved, setPosition] = useState<{ x: number; y: number } | null>(null);
  const position = moved ?? startIn(area);
  const [dragging, setDragging] = useState(false);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 2 } }));
  // Keeps the bar inside the area while it moves.
  const inside: Modifier = ({ transform, draggingNodeRect }) => {
    if (!area || !draggingNodeRect) return transform;
    const to = clampTo(area, position.x + transform.x, position.y + transform.y, draggingNodeRect.width, draggingNodeRect.height);
    return { ...transform, x: to.x - position.x, y: to.y - position.y };
  };
  return (
    <DndContext
      sensors={sensors}
      modifiers={[inside]}
      // The bar stays in the chart; the page never scrolls under it.
      autoScroll={false}
      onDragStart={() => setDragging(true)}
      onDragCancel={() => setDragging(false)}
      onDragEnd={(e) => {
        setDragging(false);
        const rect = e.active.rect.current.translated;
        setPosition(clampTo(area, position.x + e.delta.x, position.y + e.delta.y, rect?.width ?? 0, rect?.height ?? 0));
      }}
    >
      {/* Over the chart while dragging, so that the chart does not take the pointer. */}
      {dragging && <div className="qq-drag-layer" />}
      <DraggableBar position={position} onClose={onClose} />
    </DndContext>
  );
}

function DraggableBar({ position, onClose }: { position: { x: number; y: number }; onClose: () => void }) {
  const { setNodeRef, attributes, listeners, transform } = useDraggable({ id: 'quick-market-bar' });
  return (
    <QuickOrderBar
      kind="market"
      position={position}
      onClose={onClose}
      barRef={setNodeRef}
      offset={transform ? { x: transform.x, y: transform.y } : undefined}
      handleProps={{ ...attributes, ...listeners }}
    />
  );
}
