// Some wallet libraries look for Node's `global` before any module runs.
window.global = window;
