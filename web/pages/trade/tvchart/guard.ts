// Calls into the chart kit never break the page: a failure is printed and the chart stays as it was.
export function guarded<T>(text: string, call: () => T): T | undefined {
  try {
    return call();
  } catch (error) {
    console.error(text, error);
    return undefined;
  }
}
