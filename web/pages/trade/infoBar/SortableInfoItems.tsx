// The information-bar items as a sortable row: loaded only once edit mode is on, with the drag kit.
import { closestCenter, DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { horizontalListSortingStrategy, SortableContext, useSortable } from '@dnd-kit/sortable';
import type { ReactNode } from 'react';

function SortableItem({ id, children }: { id: string; children: ReactNode }) {
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id });
  const style = {
    transform: transform ? `translate3d(${transform.x}px, 0, 0)` : undefined,
    transition,
    opacity: isDragging ? 0.4 : 1,
    cursor: 'grab',
  };
  return (
    <span ref={setNodeRef} style={style} {...attributes} {...listeners} data-info-key={id}>
      {children}
    </span>
  );
}

/** Dropping an item on another hands both keys to `onMove`. */
export function SortableInfoItems({
  items,
  onMove,
  render,
}: {
  items: string[];
  onMove: (from: string, to: string) => void;
  render: (item: string) => ReactNode;
}) {
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (over && active.id !== over.id) onMove(String(active.id), String(over.id));
  };
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
      <SortableContext items={items} strategy={horizontalListSortingStrategy}>
        {items.map((item) => (
          <SortableItem key={item} id={item}>
            {render(item)}
          </SortableItem>
        ))}
      </SortableContext>
    </DndContext>
  );
}
