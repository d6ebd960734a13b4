export { useStreamBootstrap } from './useStreamBootstrap';
