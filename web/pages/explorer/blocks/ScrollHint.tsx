import { useEffect, useRef, useState } from 'react';
import { useResponsive } from '../../../app/ui/responsive';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';

/** A fade over the bottom edge while the page has more below it (desktop). */
export function ScrollHint() {
  const { isMobile } = useResponsive();
  const end = useRef<HTMLDivElement>(null);
  const [more, setMore] = useState(false);
  useEffect(() => {
    if (isMobile || !end.current || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(([entry]) => setMore(!entry.isIntersecting), { threshold: 0 });
    observer.observe(end.current);
    return () => observer.disconnect();
  }, [isMobile]);
  return (
    <>
      <div ref={end} className="h-px" aria-hidden />
      {!isMobile && (
        <div
          aria-hidden
          className={mergeClassNames(
            'pointer-events-none fixed inset-x-0 bottom-0 h-32 bg-gradient-to-b from-transparent to-[#06060c] transition-[opacity,transform] duration-150 ease-[cubic-bezier(.22,.61,.36,1)]',
            more ? 'translate-y-0 opacity-100' : 'translate-y-px opacity-0',
          )}
        />
      )}
    </>
  );
}
