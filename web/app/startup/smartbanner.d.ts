declare module 'smartbanner.js/src/smartbanner.js' {
  export default class SmartBanner {
    publish(): void;
  }
}
