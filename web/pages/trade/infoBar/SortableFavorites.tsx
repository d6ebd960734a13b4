// The favourite chips as a sortable list, with the drag kit; the bar loads it after the first screen.
import { closestCenter, DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { horizontalListSortingStrategy, rectSortingStrategy, SortableContext, useSortable } from '@dnd-kit/sortable';
import type { CSSProperties, HTMLAttributes, ReactNode } from 'react';

/** What a chip takes to be dragged: its node, its moving style and the props of its handle. */
export interface ChipDrag {
  nodeRef: (node: HTMLElement | null) => void;
  style: CSSProperties;
  handleProps: HTMLAttributes<HTMLElement>;
}

function SortableChip({ id, render }: { id: number; render: (id: number, drag: ChipDrag) => ReactNode }) {
  const { attributes, listeners, setNodeRef, transform, transition } = useSortable({ id });
  const style = { transform: transform ? `translate3d(${transform.x}px, ${transform.y}px, 0)` : undefined, transition };
  return render(id, { nodeRef: setNodeRef, style, handleProps: { ...attributes, ...listeners } });
}

/** Dropping a chip on another hands both market ids to `onMove`. */
export function SortableFavorites({
  ids,
  isSingleRow,
  onMove,
  render,
}: {
  ids: number[];
  isSingleRow: boolean;
  onMove: (from: number, to: number) => void;
  render: (id: number, drag: ChipDrag) => ReactNode;
}) {
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (over && active.id !== over.id) onMove(Number(active.id), Number(over.id));
  };
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
      <SortableContext items={ids} strategy={isSingleRow ? horizontalListSortingStrategy : rectSortingStrategy}>
        {ids.map((id) => (
          <SortableChip key={id} id={id} render={render} />
        ))}
      </SortableContext>
    </DndContext>
  );
}
