// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { Button } from './Button';
import { Checkbox } from './Checkbox';
import { Icon } from './Icon';
import { Input } from './Input';
import { pickLoaderAnimation } from './FullScreenLoader';
import { ResponsiveModal } from './Modal';
import { ResponsiveOverride } from './responsive';
import { StatValue } from './Stat';
import { InfoTooltip, TooltipProvider } from './Tooltip';

// Radix measures its popovers; jsdom has no layout.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

const onPhone = (ui: React.ReactNode) => (
  <ResponsiveOverride value={{ isMobile: true, isTablet: true }}>
    <TooltipProvider>{ui}</TooltipProvider>
  </ResponsiveOverride>
);

describe('Button', () => {
  test('on a phone a disabled button with a reason opens the reason on tap and never acts', async () => {
    const onClick = vi.fn();
    render(onPhone(<Button text="Place order" disabled disabledTooltip="Deposit first" onClick={onClick} />));
    const button = screen.getByRole('button', { name: 'Place order' });
    expect(button).not.toBeDisabled();
    expect(button).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(button);
    expect(onClick).not.toHaveBeenCalled();
    expect(await screen.findByText('Deposit first')).toBeInTheDocument();
    // the tap target is a plain span: it announces no popup and no expanded state its role forbids
    const trigger = button.closest('.q-tooltip-trigger')!;
    expect(['aria-haspopup', 'aria-expanded', 'aria-controls'].filter((a) => trigger.hasAttribute(a))).toEqual([]);
  });

  test('while loading it is disabled and shows the loading text', () => {
    const onClick = vi.fn();
    render(
      <TooltipProvider>
        <Button text="Send" loadingText="Sending" isLoading onClick={onClick} />
      </TooltipProvider>,
    );
    const button = screen.getByRole('button', { name: 'Sending' });
    expect(button).toBeDisabled();
    fireEvent.click(button);
    expect(onClick).not.toHaveBeenCalled();
  });
});

describe('ResponsiveModal', () => {
  test.each([
    ['/mobile-app-wallet-connect', false, false],
    ['/mobile-app-wallet-connect/', false, true],
    ['/mobile-app-wallet-connect', true, true],
    ['/trade/ETH', false, true],
  ])('on %s with bypass %s it shows: %s', (path, bypass, shown) => {
    render(
      <MemoryRouter initialEntries={[path]}>
        <ResponsiveModal open title="Hello" byPassModalDisabledRoutes={bypass}>
          body
        </ResponsiveModal>
      </MemoryRouter>,
    );
    expect(screen.queryByText('Hello') !== null).toBe(shown);
  });

  test('preventClose hides the close button and ignores Escape', () => {
    const onOpenChange = vi.fn();
    render(
      <MemoryRouter>
        <ResponsiveModal open title="Terms" preventClose onOpenChange={onOpenChange}>
          x
        </ResponsiveModal>
      </MemoryRouter>,
    );
    expect(screen.queryByTestId('modal-close-button')).toBeNull();
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    expect(onOpenChange).not.toHaveBeenCalled();
  });
});

test.each([
  ['   ', false],
  ['', false],
  ['Why', true],
])('InfoTooltip with explanation %j renders: %s', (explanation, shown) => {
  const { container } = render(
    <TooltipProvider>
      <InfoTooltip explanation={explanation} />
    </TooltipProvider>,
  );
  expect(container.querySelector('.q-info-trigger') !== null).toBe(shown);
});

test('InfoTooltip with an element always renders', () => {
  const { container } = render(
    <TooltipProvider>
      <InfoTooltip explanation={<span />} />
    </TooltipProvider>,
  );
  expect(container.querySelector('.q-info-trigger')).not.toBeNull();
});

test.each([
  ['5', '5', false],
  ['5', '7', true],
])('StatValue %s -> %s shows the arrow: %s', (value, updated, arrow) => {
  render(<StatValue value={value} updatedValue={updated} />);
  expect(screen.queryByTestId('stat-updated-value') !== null).toBe(arrow);
});

test.each([
  [0, '/rive/grid_loader_random.riv'],
  [4 * 60_000 + 59_999, '/rive/grid_loader_random.riv'],
  [5 * 60_000, '/rive/grid_loader_diagonal.riv'],
  [10 * 60_000, '/rive/grid_loader_random.riv'],
])('the loader animation at %i ms is %s', (now, file) => {
  expect(pickLoaderAnimation(now)).toBe(file);
});

describe('Icon', () => {
  test.each([
    'search',
    'spinner',
    'arrow',
    'chevron',
    'greenCheck',
    'dashedCircle',
    'question',
    'check',
    'empty',
    'info',
    'copy',
    'funnel',
    'statusPill',
    'x',
    'warning',
    'wallet',
    'logout',
    'deposit',
    'gear',
    'globe',
    'calendar',
    'edit',
    'share',
    'lock',
    'standard',
    'premium',
    'gem',
    'logo',
    'discord',
    'twitter',
    'telegram',
  ])('%s is a built-in drawing', (name) => {
    const { container } = render(<Icon icon={name} />);
    expect(container.querySelector('svg path')).not.toBeNull();
  });

  test.each([
    ['https://cdn.test/eth.png', 'https://cdn.test/eth.png'],
    ['data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
    ['javascript:alert(1)', null],
    ['http://cdn.test/eth.png', null],
  ])('an unknown name %s is drawn as an image with source %s', (name, src) => {
    const { container } = render(<Icon icon={name} />);
    const img = container.querySelector('img')!;
    expect(img.getAttribute('alt')).toBe(name);
    expect(img.getAttribute('src')).toBe(src);
  });
});

describe('named fields', () => {
  // assistive technology must find each field by the text the user sees next to it
  test.each([
    ['a framed field by its label', () => <Input label="Amount" data-testid="f" />, 'Amount'],
    ['a framed field named by its caller keeps that name', () => <Input label="Amount" aria-label="Size" data-testid="f" />, 'Size'],
    ['a checkbox by its text', () => <Checkbox label="Reduce Only" data-testid="f" />, 'Reduce Only'],
  ])('%s', (_, ui, name) => {
    render(ui());
    expect(screen.getByTestId('f')).toHaveAccessibleName(name);
  });

  test('a click on a checkbox text ticks the box', () => {
    const changes: boolean[] = [];
    render(<Checkbox label="Post Only" data-testid="f" onChange={(e) => changes.push(e.target.checked)} />);
    fireEvent.click(screen.getByText('Post Only'));
    expect(changes).toEqual([true]);
  });
});
