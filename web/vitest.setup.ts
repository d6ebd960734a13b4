import '@testing-library/jest-dom/vitest';

// jsdom has no pointer capture; the toast library captures the pointer on a press.
if (typeof Element !== 'undefined' && !Element.prototype.setPointerCapture) {
  Element.prototype.setPointerCapture = () => {};
  Element.prototype.releasePointerCapture = () => {};
  Element.prototype.hasPointerCapture = () => false;
}
