// Column meta for the phone cards: the cell moves into the card's opened part, at this position.
export const expandable = (order: number, more: Record<string, unknown> = {}) => ({
  mobileExpandable: true,
  mobileExpandableOrder: order,
  ...more,
});
