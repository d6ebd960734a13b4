// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { useElementExtent, type Extent } from './useElementExtent';

type Box = { width: number; height: number };
let report: ((box: Box) => void) | undefined;

class FakeResizeObserver {
  constructor(private readonly callback: ResizeObserverCallback) {}
  observe() {
    report = (box) => this.callback([{ contentRect: box } as ResizeObserverEntry], this);
  }
  disconnect() {
    report = undefined;
  }
  unobserve() {}
}

// What is drawn inside the measured element: it is drawn again only when the extent changes.
function Content({ extent, onRender }: { extent: number; onRender: (extent: number) => void }) {
  onRender(extent);
  return null;
}

function Probe({ side, onRender }: { side: Extent; onRender: (extent: number) => void }) {
  const [ref, extent] = useElementExtent<HTMLDivElement>(side);
  return (
    <div ref={ref}>
      <Content extent={extent} onRender={onRender} />
    </div>
  );
}

describe('useElementExtent', () => {
  beforeEach(() => vi.stubGlobal('ResizeObserver', FakeResizeObserver));
  afterEach(() => vi.unstubAllGlobals());

  // Each step is one observed box; the content's redraws are those it causes and the extent they see.
  it.each<[Extent, Box[], number[]]>([
    [
      'width',
      [
        { width: 800, height: 300 },
        { width: 800, height: 900 },
        { width: 800.4, height: 10 },
      ],
      [800],
    ],
    [
      'width',
      [
        { width: 800, height: 300 },
        { width: 640, height: 300 },
      ],
      [800, 640],
    ],
    [
      'height',
      [
        { width: 100, height: 420 },
        { width: 900, height: 420 },
        { width: 900, height: 419.6 },
      ],
      [420],
    ],
    [
      'height',
      [
        { width: 100, height: 420 },
        { width: 100, height: 600.5 },
      ],
      [420, 601],
    ],
  ])('%s: redraws its content only when that side changes', (side, boxes, seen) => {
    const renders: number[] = [];
    render(<Probe side={side} onRender={(e) => renders.push(e)} />);
    const before = renders.length;
    for (const box of boxes) act(() => report?.(box));
    expect(renders.slice(before)).toEqual(seen);
  });

  // The element's height is 50 in layout; the observer later reports 420.
  it.each<[string, { atMount?: boolean }, number[]]>([
    ['read at mount', {}, [0, 50, 420]],
    ['left to the observer', { atMount: false }, [0, 420]],
  ])('the first figure is %s', (_, options, seen) => {
    const reads = vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(50);
    function Measured({ onRender }: { onRender: (extent: number) => void }) {
      const [ref, extent] = useElementExtent<HTMLDivElement>('height', options);
      return (
        <div ref={ref}>
          <Content extent={extent} onRender={onRender} />
        </div>
      );
    }
    const renders: number[] = [];
    render(<Measured onRender={(e) => renders.push(e)} />);
    act(() => report?.({ width: 100, height: 420 }));
    expect(renders).toEqual(seen);
    expect(reads).toHaveBeenCalledTimes(options.atMount === false ? 0 : 1);
    reads.mockRestore();
  });

  it('stops observing when the element goes', () => {
    const view = render(<Probe side="width" onRender={() => {}} />);
    expect(report).toBeDefined();
    view.unmount();
    expect(report).toBeUndefined();
  });
});
