// The chart kit as the client loads it from this folder. A deployment with the licensed kit replaces this folder.
import { Widget } from './widget';

export { Widget as widget };
export const version = () => 'quorlin-stand-in';
export type * from './types';
