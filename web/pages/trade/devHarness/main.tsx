// The client as it starts, on the route table's own trade page; with "?bench" the trade route
// shows the benchmark's profiled book and trades instead.
import '../../../app/styles/index.css';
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
import { BenchTradePage } from './BenchTradePage';
import { loadLayoutPreferences, useLayoutStore } from '../../../core/preferences/layout/layoutStore';

installShims(window);
installCandleSubscriptions();
loadLayoutPreferences();
Object.assign(window, { __quorlinLayout: useLayoutStore });
const benchMode = new URLSearchParams(window.location.search).has('bench');
const router = createBrowserRouter(buildRoutes(<RootLayout />, { ...PAGES, trade: benchMode ? BenchTradePage : PAGES.trade }));
startApp(createApiClients());
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <RouterProvider router={router} />
  </StrictMode>,
);
