// First, so that the version request, the hosted texts and the opening page's chunk leave before
// the rest of the module is evaluated.
import './app/startup/versionRequest';
import './app/startup/textsRequest';
import './app/routes/openingChunk';
import './app/styles/index.css';
import { loadSmartBanner } from './app/startup/smartBanner';
import { startClient } from './app/startup/startClient';
import { firstScreenDrawn } from './app/startup/firstScreen';

// The lazily loaded desktop-update module reaches the toast service through the main module.
export { toast } from './app/ui/toast';

void startClient(document.getElementById('root')!);
// Queues this tab for strategy leadership and settles records left running by a closed tab, once
// the first screen is drawn: the engine is no part of what the trader first sees.
void firstScreenDrawn()
  .then(() => import('./strategy/engineInstance'))
  .then((m) => m.getStrategyEngine());
window.addEventListener('load', () => void loadSmartBanner(), { once: true });
