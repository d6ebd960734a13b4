import { createRoot } from 'react-dom/client';

function Root() {
  return <div data-testid="app-root">Quorlin</div>;
}

createRoot(document.getElementById('root')!).render(<Root />);
