/**
 * The built-in icon table. Drawings are 24x24 outlines (stroke) unless marked as filled;
 * `src` entries are image files of the front end.
 */
interface VectorIcon {
  paths: string[];
  filled?: boolean;
}
export type IconSource = VectorIcon | { src: string };

const v = (...paths: string[]): VectorIcon => ({ paths });
const f = (...paths: string[]): VectorIcon => ({ paths, filled: true });

export const BUILT_IN_ICONS: Record<string, IconSource> = {
  // interface glyphs
  chevron: v('M6 9l6 6 6-6'),
  arrow: v('M5 12h14', 'M13 6l6 6-6 6'),
  arrowUp: v('M12 19V5', 'M6 11l6-6 6 6'),
  arrowDown: v('M12 5v14', 'M6 13l6 6 6-6'),
  spinner: v('M12 3a9 9 0 1 0 9 9'),
  check: v('M5 12.5l4.5 4.5L19 7.5'),
  greenCheck: f('M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zm-1.2 14.2l-4.3-4.3 1.4-1.4 2.9 2.9 5.9-5.9 1.4 1.4z'),
  x: v('M6 6l12 12', 'M18 6L6 18'),
  close: v('M6 6l12 12', 'M18 6L6 18'),
  warning: v('M12 3l10 18H2z', 'M12 10v5', 'M12 18v.01'),
  repeat: v('M17 2l4 4-4 4', 'M3 11V9a3 3 0 0 1 3-3h15', 'M7 22l-4-4 4-4', 'M21 13v2a3 3 0 0 1-3 3H3'),
  info: v('M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z', 'M12 11v6', 'M12 7.5v.01'),
  question: v('M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z', 'M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .9-1 1.6v.6', 'M12 17v.01'),
  dashedCircle: v(
    'M12 3a9 9 0 0 1 3 .5',
    'M19.5 7a9 9 0 0 1 1.2 3',
    'M20.7 14a9 9 0 0 1-1.7 3.2',
    'M15 20.5a9 9 0 0 1-3 .5',
    'M7 19.5A9 9 0 0 1 4.3 17',
    'M3.3 13a9 9 0 0 1 .5-4',
    'M6 5.2A9 9 0 0 1 9 3.5',
  ),
  empty: v('M3 13l3-8h12l3 8', 'M3 13v6h18v-6', 'M3 13h5l1 2h6l1-2h5'),
  funnel: v('M3 5h18l-7 8v6l-4 2v-8z'),
  statusPill: f('M12 7a5 5 0 1 0 0 10 5 5 0 0 0 0-10z'),
  wallet: v('M3 7h16a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z', 'M3 7l12-3v3', 'M16 13.5h.01'),
  copy: v('M9 9h11v11H9z', 'M5 15H4V4h11v1'),
  logout: v('M15 4h4v16h-4', 'M10 8l-4 4 4 4', 'M6 12h10'),
  deposit: v('M12 4v11', 'M7 10l5 5 5-5', 'M5 20h14'),
  withdraw: v('M12 15V4', 'M7 9l5-5 5 5', 'M5 20h14'),
  transfer: v('M4 8h14', 'M14 4l4 4-4 4', 'M20 16H6', 'M10 12l-4 4 4 4'),
  gear: v(
    'M12 9a3 3 0 1 0 0 6 3 3 0 0 0 0-6z',
    'M19 12a7 7 0 0 0-.1-1.2l2-1.6-2-3.4-2.4 1a7 7 0 0 0-2-1.2L14 3h-4l-.5 2.6a7 7 0 0 0-2 1.2l-2.4-1-2 3.4 2 1.6A7 7 0 0 0 5 12c0 .4 0 .8.1 1.2l-2 1.6 2 3.4 2.4-1c.6.5 1.3.9 2 1.2L10 21h4l.5-2.6c.7-.3 1.4-.7 2-1.2l2.4 1 2-3.4-2-1.6c.1-.4.1-.8.1-1.2z',
  ),
  globe: v(
    'M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z',
    'M3 12h18',
    'M12 3c2.5 2.5 3.5 5.5 3.5 9s-1 6.5-3.5 9c-2.5-2.5-3.5-5.5-3.5-9s1-6.5 3.5-9z',
  ),
  calendar: v('M4 6h16v14H4z', 'M4 10h16', 'M8 3v4', 'M16 3v4'),
  edit: v('M4 20h4L19 9l-4-4L4 16z', 'M13 7l4 4'),
  search: v('M11 4a7 7 0 1 0 0 14 7 7 0 0 0 0-14z', 'M16 16l5 5'),
  share: v('M12 15V3', 'M7 8l5-5 5 5', 'M5 12v8h14v-8'),
  lock: v('M6 11h12v10H6z', 'M8 11V8a4 4 0 0 1 8 0v3'),
  unlock: v('M6 11h12v10H6z', 'M8 11V8a4 4 0 0 1 7.5-2'),
  plus: v('M12 5v14', 'M5 12h14'),
  minus: v('M5 12h14'),
  star: v('M12 3l2.8 5.7 6.2.9-4.5 4.4 1 6.2-5.5-2.9-5.5 2.9 1-6.2L3 9.6l6.2-.9z'),
  starFilled: f('M12 3l2.8 5.7 6.2.9-4.5 4.4 1 6.2-5.5-2.9-5.5 2.9 1-6.2L3 9.6l6.2-.9z'),
  external: v('M14 4h6v6', 'M20 4l-9 9', 'M18 14v6H4V6h6'),
  menu: v('M4 7h16', 'M4 12h16', 'M4 17h16'),
  dots: f('M5 10.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zm7 0a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zm7 0a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z'),
  eye: v('M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z', 'M12 9a3 3 0 1 0 0 6 3 3 0 0 0 0-6z'),
  eyeOff: v(
    'M3 3l18 18',
    'M10.6 5.1A10 10 0 0 1 12 5c6.5 0 10 7 10 7a17 17 0 0 1-3 3.9',
    'M6.6 6.6C3.8 8.4 2 12 2 12s3.5 7 10 7a9.6 9.6 0 0 0 5.4-1.6',
  ),
  refresh: v('M20 11a8 8 0 0 0-14.3-4.9L4 8', 'M4 4v4h4', 'M4 13a8 8 0 0 0 14.3 4.9L20 16', 'M20 20v-4h-4'),
  trash: v('M4 7h16', 'M9 7V4h6v3', 'M6 7l1 13h10l1-13'),
  download: v('M12 4v11', 'M7 10l5 5 5-5', 'M5 20h14'),
  filter: v('M3 5h18l-7 8v6l-4 2v-8z'),
  sort: v('M8 4v16', 'M4 8l4-4 4 4', 'M16 20V4', 'M12 16l4 4 4-4'),
  clock: v('M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z', 'M12 7v5l3 3'),
  bell: v('M6 16V11a6 6 0 0 1 12 0v5l2 2H4z', 'M10 20a2 2 0 0 0 4 0'),
  user: v('M12 4a4 4 0 1 0 0 8 4 4 0 0 0 0-8z', 'M4 21a8 8 0 0 1 16 0'),
  users: v('M9 4a4 4 0 1 0 0 8 4 4 0 0 0 0-8z', 'M2 21a7 7 0 0 1 14 0', 'M16 4a4 4 0 0 1 0 8', 'M18 14a7 7 0 0 1 4 7'),
  key: v('M8 11a4 4 0 1 0 0 8 4 4 0 0 0 0-8z', 'M11 13l9-9', 'M17 7l3 3'),
  link: v('M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1', 'M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1'),
  qr: v('M4 4h6v6H4z', 'M14 4h6v6h-6z', 'M4 14h6v6H4z', 'M14 14h2v2h-2z', 'M18 18h2v2h-2z', 'M18 14h2', 'M14 18v2'),
  mobile: v('M7 2h10v20H7z', 'M11 18h2'),
  desktop: v('M3 4h18v12H3z', 'M8 20h8', 'M12 16v4'),
  devices: v('M2 5h14v10H2z', 'M6 19h6', 'M9 15v4', 'M17 9h5v11h-5z', 'M19.5 17.5h.01'),
  language: v('M3 5h9', 'M7.5 3v2', 'M10 5c-1 4-3.5 7-6.5 8.5', 'M5.5 9c1 2 3 3.5 5.5 4.5', 'M12 21l4.5-10 4.5 10', 'M13.8 17h5.4'),
  book: v('M4 4h7a2 2 0 0 1 2 2v14a2 2 0 0 0-2-2H4z', 'M20 4h-7a2 2 0 0 0-2 2v14a2 2 0 0 1 2-2h7z'),
  docs: v('M6 3h9l4 4v14H6z', 'M14 3v5h5', 'M9 13h7', 'M9 17h7'),
  support: v(
    'M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z',
    'M12 8a4 4 0 1 0 0 8 4 4 0 0 0 0-8z',
    'M5.6 5.6l3.6 3.6',
    'M14.8 14.8l3.6 3.6',
    'M18.4 5.6l-3.6 3.6',
    'M9.2 14.8l-3.6 3.6',
  ),
  chart: v('M4 20V4', 'M4 20h16', 'M8 16l4-5 3 3 5-7'),
  trophy: v('M8 4h8v5a4 4 0 0 1-8 0z', 'M8 6H4a4 4 0 0 0 4 4', 'M16 6h4a4 4 0 0 1-4 4', 'M12 13v4', 'M8 21h8', 'M9 17h6v4H9z'),
  gift: v('M4 10h16v10H4z', 'M3 7h18v3H3z', 'M12 7v13', 'M12 7c-2-4-6-3-5 0', 'M12 7c2-4 6-3 5 0'),
  fire: v('M12 3c1 4 6 6 6 11a6 6 0 0 1-12 0c0-3 2-4 2-7 2 1 3 3 3 5 1-2 1-6 1-9z'),
  bolt: f('M13 2L4 14h7l-1 8 9-12h-7z'),
  explorer: v('M4 6h16v12H4z', 'M4 10h16', 'M8 14h3'),
  pool: v(
    'M3 17c2 0 2-1.5 4.5-1.5S9.5 17 12 17s2.5-1.5 4.5-1.5S19 17 21 17',
    'M3 13c2 0 2-1.5 4.5-1.5S9.5 13 12 13s2.5-1.5 4.5-1.5S19 13 21 13',
    'M8 10V5a2 2 0 0 1 4 0',
  ),
  staking: v('M12 3l8 4.5v9L12 21l-8-4.5v-9z', 'M12 12l8-4.5', 'M12 12v9', 'M12 12L4 7.5'),
  // account tiers and brand
  standard: v('M12 3l8 4.5v9L12 21l-8-4.5v-9z'),
  premium: f('M12 2l8 4.5v11L12 22l-8-4.5v-11zm0 4.2l-4.5 2.6v6.4l4.5 2.6 4.5-2.6V8.8z'),
  gem: v('M6 4h12l3 5-9 11L3 9z', 'M3 9h18', 'M9 4l3 5 3-5', 'M12 9v11'),
  logo: f('M4 4h10a6 6 0 0 1 6 6v10h-4V10a2 2 0 0 0-2-2H4z', 'M4 12h6v8H4z'),
  // community
  discord: f(
    'M19.5 5.5A16 16 0 0 0 15.6 4l-.5 1a14 14 0 0 0-6.2 0l-.5-1a16 16 0 0 0-3.9 1.5C2 9.2 1.4 12.8 1.7 16.4a16 16 0 0 0 4.8 2.4l1-1.6-1.6-.8.4-.3a11.5 11.5 0 0 0 11.4 0l.4.3-1.6.8 1 1.6a16 16 0 0 0 4.8-2.4c.4-4.2-.6-7.8-2.9-10.9zM8.7 14.2c-.9 0-1.7-.9-1.7-2s.8-2 1.7-2 1.7.9 1.7 2-.8 2-1.7 2zm6.6 0c-.9 0-1.7-.9-1.7-2s.8-2 1.7-2 1.7.9 1.7 2-.8 2-1.7 2z',
  ),
  twitter: f('M17.8 3h3.1l-6.8 7.8L22 21h-6.2l-4.9-6.4L5.3 21H2.2l7.3-8.3L2 3h6.4l4.4 5.8zm-1.1 16.2h1.7L7.3 4.7H5.5z'),
  telegram: f(
    'M21.5 3.5L2.7 10.8c-1.3.5-1.3 1.2-.2 1.6l4.8 1.5 1.8 5.6c.2.6.1.9.8.9.5 0 .7-.2 1-.5l2.4-2.3 4.9 3.6c.9.5 1.6.2 1.8-.8l3.3-15.4c.3-1.3-.5-1.9-1.4-1.5zM8.8 13.5l9.6-6c.5-.3.9-.1.5.2l-8.2 7.4-.3 3.4z',
  ),
  // chart styles
  candles: v('M7 4v16', 'M5 8h4v8H5z', 'M17 3v18', 'M15 6h4v10h-4z'),
  hollowCandles: v('M7 4v4', 'M7 16v4', 'M5 8h4v8H5z', 'M17 3v3', 'M17 16v5', 'M15 6h4v10h-4z'),
  bars: v('M7 4v16', 'M4 8h3', 'M7 15h3', 'M17 3v18', 'M14 6h3', 'M17 17h3'),
  line: v('M3 17l6-6 4 4 8-8'),
  area: v('M3 17l6-6 4 4 8-8v13H3z'),
  baseline: v('M3 12h18', 'M3 15l5-6 4 5 4-7 5 6'),
  heikinAshi: v('M7 3v18', 'M5 7h4v9H5z', 'M17 3v18', 'M15 9h4v7h-4z'),
  // the chart kit's chart types, as its chart-type menu names them
  chartStyleBars: v('M7 4v16', 'M4 8h3', 'M7 15h3', 'M17 3v18', 'M14 6h3', 'M17 17h3'),
  chartStyleCandles: v('M7 4v16', 'M5 8h4v8H5z', 'M17 3v18', 'M15 6h4v10h-4z'),
  chartStyleHollowCandles: v('M7 4v4', 'M7 16v4', 'M5 8h4v8H5z', 'M17 3v3', 'M17 16v5', 'M15 6h4v10h-4z'),
  chartStyleVolumeCandles: v('M7 3v18', 'M4 7h6v10H4z', 'M17 6v12', 'M15.5 9h3v6h-3z'),
  chartStyleHlcBars: v('M7 4v16', 'M4 9h3', 'M7 14h3', 'M17 3v18', 'M14 7h3', 'M17 16h3'),
  chartStyleLine: v('M3 17l6-6 4 4 8-8'),
  chartStyleLineWithMarkers: v(
    'M3 17l6-6 4 4 8-8',
    'M9 9.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z',
    'M13 13.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z',
    'M21 5.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z',
  ),
  chartStyleStepLine: v('M3 18h5v-6h5v3h4V7h4'),
  chartStyleArea: v('M3 17l6-6 4 4 8-8v13H3z'),
  chartStyleHlcArea: v('M3 13l6-5 4 3 8-6', 'M3 19l6-4 4 2 8-5'),
  chartStyleBaseline: v('M3 12h18', 'M3 15l5-6 4 5 4-7 5 6'),
  chartStyleColumns: v('M4 14h3v6H4z', 'M10.5 8h3v12h-3z', 'M17 11h3v9h-3z'),
  // the chart kit's multi-chart layouts
  layout2h: v('M4 4h16v16H4z', 'M12 4v16'),
  layout2v: v('M4 4h16v16H4z', 'M4 12h16'),
  layout3h: v('M4 4h16v16H4z', 'M9.3 4v16', 'M14.7 4v16'),
  layout3v: v('M4 4h16v16H4z', 'M4 9.3h16', 'M4 14.7h16'),
  layout2h1h: v('M4 4h16v16H4z', 'M4 12h16', 'M12 4v8'),
  layout1v2h: v('M4 4h16v16H4z', 'M12 4v16', 'M12 12h8'),
  layout4h: v('M4 4h16v16H4z', 'M8 4v16', 'M12 4v16', 'M16 4v16'),
  layout4v: v('M4 4h16v16H4z', 'M4 8h16', 'M4 12h16', 'M4 16h16'),
  layout1v3v: v('M4 4h16v16H4z', 'M14.7 4v16', 'M14.7 9.3h5.3', 'M14.7 14.7h5.3'),
  layout211: v('M4 4h16v16H4z', 'M12 4v10.7', 'M4 14.7h16'),
  layout2x2: v('M4 4h16v16H4z', 'M12 4v16', 'M4 12h16'),
  // chart layouts
  layoutSingle: v('M4 4h16v16H4z'),
  layoutTwoColumns: v('M4 4h16v16H4z', 'M12 4v16'),
  layoutTwoRows: v('M4 4h16v16H4z', 'M4 12h16'),
  layoutFour: v('M4 4h16v16H4z', 'M12 4v16', 'M4 12h16'),
  layoutThree: v('M4 4h16v16H4z', 'M12 4v16', 'M12 12h8'),
  // more interface glyphs
  home: v('M3 11l9-7 9 7', 'M5 10v10h14V10'),
  history: v('M3 12a9 9 0 1 0 3-6.7', 'M3 4v5h5', 'M12 8v4l3 2'),
  send: v('M4 12l16-8-6 16-2-7z'),
  swap: v('M7 4v16', 'M3 8l4-4 4 4', 'M17 20V4', 'M13 16l4 4 4-4'),
  pause: f('M7 5h4v14H7zm6 0h4v14h-4z'),
  play: f('M7 4l13 8-13 8z'),
  expand: v('M4 10V4h6', 'M20 10V4h-6', 'M4 14v6h6', 'M20 14v6h-6'),
  collapse: v('M10 4v6H4', 'M14 4v6h6', 'M10 20v-6H4', 'M14 20v-6h6'),
  drag: f(
    'M9 5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zm6 0a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zM9 10.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zm6 0a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zM9 16a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zm6 0a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z',
  ),
  pin: v('M9 4h6l-1 6 3 3H7l3-3z', 'M12 13v7'),
  shield: v('M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z'),
  crown: v('M3 8l4 4 5-6 5 6 4-4-2 11H5z'),
  rocket: v('M12 3c4 2 6 6 6 10l-3 3H9l-3-3c0-4 2-8 6-10z', 'M12 9a2 2 0 1 0 0 4 2 2 0 0 0 0-4z', 'M9 16l-2 5 5-2', 'M15 16l2 5-5-2'),
  checkCircle: v('M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z', 'M8 12.5l3 3 5-6'),
  xCircle: v('M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z', 'M9 9l6 6', 'M15 9l-6 6'),
  alertCircle: v('M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z', 'M12 7v6', 'M12 16.5v.01'),
  announcement: v('M4 10v4h3l7 4V6L7 10z', 'M17 9a4 4 0 0 1 0 6'),
  leaderboard: v('M4 20V12h4v8', 'M10 20V6h4v14', 'M16 20v-10h4v10'),
  points: v('M12 3l2.5 6H21l-5.2 4 2 6.5L12 15.8 6.2 19.5l2-6.5L3 9h6.5z'),
  moon: v('M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5z'),
  sun: v(
    'M12 8a4 4 0 1 0 0 8 4 4 0 0 0 0-8z',
    'M12 2v2',
    'M12 20v2',
    'M2 12h2',
    'M20 12h2',
    'M4.9 4.9l1.4 1.4',
    'M17.7 17.7l1.4 1.4',
    'M4.9 19.1l1.4-1.4',
    'M17.7 6.3l1.4-1.4',
  ),
  layoutSix: v('M4 4h16v16H4z', 'M9.3 4v16', 'M14.7 4v16', 'M4 12h16'),
  // more wallets
  okxwallet: f('M4 4h5v5H4zm11 0h5v5h-5zM9.5 9.5h5v5h-5zM4 15h5v5H4zm11 0h5v5h-5z'),
  binance: f(
    'M12 3l2.6 2.6L9.8 10.4 7.2 7.8zm4.2 4.2l2.6 2.6-7 7-2.6-2.6zM5.2 9.8l2.6 2.6-2.6 2.6-2.6-2.6zm13.6 0l2.6 2.6-2.6 2.6-2.6-2.6zM12 16.4l2.6 2.6L12 21.6 9.4 19z',
  ),
  phantomevm: f(
    'M12 3c-5 0-9 4-9 9v6.5c0 1 1.2 1.4 1.8.7l1.4-1.6 1.6 1.8c.4.4 1 .4 1.4 0l1.4-1.6 1.4 1.6c.4.4 1 .4 1.4 0l1.6-1.8 1.4 1.6c.6.7 1.8.3 1.8-.7V12c0-5-4-9-9-9z',
  ),
  trust: v('M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z', 'M12 3v18'),
  email: v('M3 6h18v12H3z', 'M3 6l9 7 9-7'),
  // wallets
  metamask: f(
    'M20.5 3l-7.4 5.5 1.4-3.2zM3.5 3l7.3 5.6-1.3-3.3zM17.8 15.8l-2 3 4.2 1.2 1.2-4.1zM2.8 15.9L4 20l4.2-1.2-2-3zM8 10.7l-1.2 1.8 4.1.2-.1-4.5zM16 10.7l-2.9-2.6-.1 4.6 4.2-.2z',
  ),
  coinbase: f(
    'M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zm-2.5 7h5a.5.5 0 0 1 .5.5v5a.5.5 0 0 1-.5.5h-5a.5.5 0 0 1-.5-.5v-5a.5.5 0 0 1 .5-.5z',
  ),
  walletconnect: v('M5 10c3.9-3.8 10.1-3.8 14 0', 'M8 13c2.2-2.2 5.8-2.2 8 0', 'M12 16l-1.5-1.5h3z'),
  rabby: f('M20 12c0 4.4-3.6 7-8 7s-8-2.6-8-7 3.6-8 8-8 8 3.6 8 8zm-10.5-1.5a1 1 0 1 0 0 2 1 1 0 0 0 0-2z'),
  injected: v('M3 7h16a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z', 'M16 13.5h.01'),
};

/** Network logos are image files on the asset host (a setting); without one they are not offered. */
const NETWORK_LOGOS = ['ethereum', 'arbitrum', 'solana', 'base', 'avalanche', 'bnb', 'optimism', 'polygon', 'tron', 'bitcoin'];

export function networkLogoIcons(assetHost: string | undefined): Record<string, IconSource> {
  if (!assetHost) return {};
  const host = assetHost.replace(/\/+$/, '');
  return Object.fromEntries(NETWORK_LOGOS.map((n) => [n, { src: `${host}/networks/${n}.png` }]));
}

/** Names of unknown icons are used as image addresses; only these schemes may load. */
export function isSafeImageSource(value: string): boolean {
  return /^https:\/\//i.test(value) || /^data:image\//i.test(value) || /^\/(?!\/)/.test(value);
}
