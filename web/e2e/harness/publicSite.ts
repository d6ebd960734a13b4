// The client signed out against a suite's own exchange: the exchange, the e2e front end served
// against it and a browser, for suites that need no wallet.
import type { Browser } from 'playwright-core';
import { launchBrowser } from './browser';
import { startExchange, type TestExchange } from './exchange';
import { requireBuilt } from './requireBuilt';
import { serveDist, type StaticServer } from './staticServer';

export interface PublicSite {
  exchange: TestExchange;
  site: StaticServer;
  browser: Browser;
  close(): Promise<void>;
}

/** `ready` runs once the exchange listens, before any page can ask it anything. */
export async function openPublicSite(seed: number, ready: (exchange: TestExchange) => Promise<void> = async () => {}): Promise<PublicSite> {
  requireBuilt({ dist: true, exchange: true });
  const exchange = await startExchange(seed);
  let site: StaticServer | undefined;
  try {
    await ready(exchange);
    site = await serveDist();
    const browser = await launchBrowser();
    const s = site;
    return {
      exchange,
      site,
      browser,
      async close() {
        await browser.close();
        await s.close();
        await exchange.stop();
      },
    };
  } catch (error) {
    await site?.close();
    await exchange.stop();
    throw error;
  }
}
