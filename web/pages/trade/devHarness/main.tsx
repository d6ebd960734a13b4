// The client as it starts, with the trade page in its route: what the browser test and the
// benchmark open until the route table serves the page itself.
import '../../../app/styles/app.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter, RouterProvider } from 'react-router';
import { createApiClients } from '../../../api';
import { RootLayout } from '../../../app/layout/RootLayout';
import { PAGES } from '../../../app/routes/pages';
import { buildRoutes } from '../../../app/routes/routeTable';
import { startApp } from '../../../core/init';
import { installShims } from '../../../core/shims';
import { installCandleSubscriptions } from '../../../core/store';
import { TradePage } from '../route/TradePage';
import { BenchTradePage } from './BenchTradePage';
import { loadLayoutPreferences, useLayoutStore } from '../layout/layoutStore';

installShims(window as unknown as Record<string, unknown>);
installCandleSubscriptions();
loadLayoutPreferences();
(window as unknown as Record<string, unknown>).__quorlinLayout = useLayoutStore;
const benchMode = new URLSearchParams(window.location.search).has('bench');
const router = createBrowserRouter(buildRoutes(<RootLayout />, { ...PAGES, trade: benchMode ? BenchTradePage : TradePage }));
startApp(createApiClients());
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <RouterProvider router={router} />
  </StrictMode>,
);
