// The route change of the application's router, for code outside the component tree (a link
// opener) that must move the window to a route of its own.
type Navigate = (path: string) => void;

let navigate: Navigate | null = null;

export function setRouteNavigator(next: Navigate | null): void {
  navigate = next;
}

/** Moves the window to a route of this client, keeping the page (and what it holds in memory). */
export function navigateInWindow(path: string): void {
  if (navigate) navigate(path);
  else window.location.assign(path);
}
