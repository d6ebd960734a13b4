// What the accessibility suite finds on one screen: axe-core's WCAG 2.2 A and AA rules (and its
// best practices: headings, landmarks, and a visible text that the name does not contain), plus checks of the client's own: a text key shown raw,
// text cut off without an ellipsis, an element wider than the window and, on a phone, a control
// smaller than 24×24 px (axe lets a small control pass when it has room around it).
import { AxeBuilder } from '@axe-core/playwright';
import type { Page } from 'playwright-core';

export interface Finding {
  /** An axe rule id, or "raw-text-key", "text-clipped", "wider-than-viewport", "small-target". */
  rule: string;
  selector: string;
}

const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];

async function axeFindings(page: Page, include?: string): Promise<Finding[]> {
  // Experimental in axe, so outside its tags: a control whose visible text is not in its name
  // cannot be spoken to by voice control.
  let builder = new AxeBuilder({ page }).options({ rules: { 'label-content-name-mismatch': { enabled: true } } }).withTags(AXE_TAGS);
  if (include) builder = builder.include(include);
  const result = await builder.analyze();
  return result.violations.flatMap((v) => v.nodes.map((n) => ({ rule: v.id, selector: n.target.map(String).join(' ') })));
}

/** The client's own checks, run in the page; selectors are short paths from the nearest test id. */
function layoutFindings(page: Page, within = 'body'): Promise<Finding[]> {
  return page.evaluate(
    ([root, phone]) => {
      const found: { rule: string; selector: string }[] = [];
      const missing = (window as unknown as { __quorlinMissingTexts?: Set<string> }).__quorlinMissingTexts ?? new Set<string>();
      const scope = document.querySelector(root) ?? document.body;
      const width = document.documentElement.clientWidth;
      const visible = (el: Element) => {
        const r = el.getBoundingClientRect();
        // Text kept for assistive technology only (a 1 px box) is meant to be out of sight.
        if (r.width <= 1 || r.height <= 1) return false;
        const s = getComputedStyle(el);
        return s.visibility !== 'hidden' && s.display !== 'none' && Number(s.opacity) > 0 && !el.closest('[aria-hidden="true"], [inert]');
      };
      const name = (el: Element): string => {
        const parts: string[] = [];
        for (let e: Element | null = el; e && e !== document.body; e = e.parentElement) {
          const id = e.getAttribute('data-testid');
          if (id) {
            parts.unshift(`[data-testid="${id}"]`);
            break;
          }
          const cls = [...e.classList].find((c) => /^q/.test(c));
          parts.unshift(cls ? `${e.tagName.toLowerCase()}.${cls}` : e.tagName.toLowerCase());
          if (parts.length >= 3) break;
        }
        return parts.join(' > ');
      };
      // A key looked up without a text, or a key's shape (snake case, dotted) as the whole text; in the
      // options of a menu and in names given to assistive technology, a column id's camel case too.
      const key = /^[a-z][a-z0-9]*(?:[._][a-z][a-z0-9]*)+$/;
      const id = /^[a-z]+(?:[A-Z][a-z0-9]+)+$/;
      const walker = document.createTreeWalker(scope, NodeFilter.SHOW_TEXT);
      for (let n = walker.nextNode(); n; n = walker.nextNode()) {
        const text = n.textContent?.trim() ?? '';
        const el = n.parentElement;
        if (!text || !el || el.closest('script, style, code, pre')) continue;
        const option = el.tagName === 'OPTION';
        if (!option && !visible(el)) continue;
        if (missing.has(text) || key.test(text) || (option && id.test(text)))
          found.push({ rule: 'raw-text-key', selector: `${name(el)} "${text}"` });
      }
      for (const el of scope.querySelectorAll('[aria-label], [title], [placeholder], img[alt]')) {
        for (const attr of ['aria-label', 'title', 'placeholder', 'alt']) {
          const text = el.getAttribute(attr)?.trim() ?? '';
          if (text && (missing.has(text) || key.test(text) || id.test(text)))
            found.push({ rule: 'raw-text-key', selector: `${name(el)} [${attr}="${text}"]` });
        }
      }
      if (phone) {
        const controls =
          'button, a[href], input:not([type="hidden"]), select, textarea, [role="button"], [role="tab"], [role="switch"], [role="checkbox"], [role="radio"], [role="menuitem"], [role="slider"]';
        for (const el of scope.querySelectorAll(controls)) {
          if (!visible(el) || el.closest('[disabled], [aria-disabled="true"]') || el.parentElement?.closest(controls)) continue;
          const r = el.getBoundingClientRect();
          // A control inside a sentence is sized by its text (the inline exception of the rule).
          if (getComputedStyle(el).display === 'inline') continue;
          if (r.width < 23.5 || r.height < 23.5)
            found.push({ rule: 'small-target', selector: `${name(el)} ${Math.round(r.width)}x${Math.round(r.height)}` });
        }
      }
      const wide = new Set<Element>();
      for (const el of scope.querySelectorAll('*')) {
        if (!visible(el) || el.closest('svg, canvas, [data-rgl-drag]')) continue;
        const s = getComputedStyle(el);
        const ownText = [...el.childNodes].some((c) => c.nodeType === Node.TEXT_NODE && c.textContent!.trim());
        const r = el.getBoundingClientRect();
        if (ownText && s.textOverflow !== 'ellipsis') {
          const cutX = /hidden|clip/.test(s.overflowX) && el.scrollWidth > el.clientWidth + 1;
          const cutY = /hidden|clip/.test(s.overflowY) && el.scrollHeight > el.clientHeight + 1 && !s.webkitLineClamp.match(/^\d/);
          if (cutX || cutY) found.push({ rule: 'text-clipped', selector: name(el) });
        }
        // An ellipsis past the window's edge, where no sideways scroll brings it in, is never seen.
        if (ownText && s.textOverflow === 'ellipsis' && r.right > width + 1 && el.scrollWidth > el.clientWidth + 1) {
          let scrolls = false;
          for (let p = el.parentElement; p && p !== document.body && !scrolls; p = p.parentElement)
            scrolls = /auto|scroll/.test(getComputedStyle(p).overflowX);
          if (!scrolls) found.push({ rule: 'text-clipped', selector: name(el) });
        }
        if (r.width > width + 1 || r.right > width + 1) {
          // Inside a box that scrolls or clips sideways, wide content is that box's business.
          let held = false;
          for (let p = el.parentElement; p && p !== document.body; p = p.parentElement) {
            const ps = getComputedStyle(p);
            if (/auto|scroll|hidden|clip/.test(ps.overflowX) && p.getBoundingClientRect().right <= width + 1) {
              held = true;
              break;
            }
          }
          // Only the outermost: its children are wide because it is.
          if (!held && !(el.parentElement && wide.has(el.parentElement))) found.push({ rule: 'wider-than-viewport', selector: name(el) });
          wide.add(el);
        }
      }
      return found;
    },
    [within, (page.viewportSize()?.width ?? 1440) < 845] as const,
  );
}

export async function auditPage(page: Page, within?: string): Promise<Finding[]> {
  const all = [...(await axeFindings(page, within)), ...(await layoutFindings(page, within ?? 'body'))];
  const seen = new Set<string>();
  return all.filter((f) => {
    const key = `${f.rule} ${f.selector}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

export const findingText = (f: Finding) => `${f.rule} ${f.selector}`;
