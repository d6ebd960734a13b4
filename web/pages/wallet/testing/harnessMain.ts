// Entry of the browser-test page (see buildHarness.ts).
import { mountWalletHarness } from './harness';

void mountWalletHarness(document.getElementById('root')!);
