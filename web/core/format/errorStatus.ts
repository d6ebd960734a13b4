import { memberOf } from '../memberOf';

// The HTTP status a failed request carries, wherever the client put it.
export function getErrorStatus(error: unknown): number | undefined {
  const fromResponse = memberOf(memberOf(error, 'response'), 'status');
  if (typeof fromResponse === 'number') return fromResponse;
  const own = memberOf(error, 'status');
  return typeof own === 'number' ? own : undefined;
}
