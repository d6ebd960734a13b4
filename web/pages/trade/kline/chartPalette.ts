// The chart colours of the design tokens the candle chart uses (mirrors the page's CSS variables).
export const chartColors = {
  'gray-0': '#f3f3f3',
  'gray-3': '#a9abae',
  'gray-5': '#737478',
  'gray-8': '#36373c',
  'gray-9': '#2b2b30',
  'gray-10': '#1f1f24',
  'green-5': '#4fe3a6',
  'green-7': '#1bd289',
  'green-9': '#0f8a59',
  'red-5': '#ff6b7b',
  'red-7': '#ff384f',
  'red-9': '#b3192c',
  'blue-7': '#5e85ff',
} as const;
