// The kit's own dialogs: comparing a symbol and adding studies. Modal dialogs of the page, so focus stays
// inside while they are open and Escape closes them.
import './dialogs.css';
import type { KitSearchResult } from './types';
import { searchStudies, type Study } from './studies';

interface Frame {
  dialog: HTMLDialogElement;
  body: HTMLDivElement;
  close: () => void;
}

function el<K extends keyof HTMLElementTagNameMap>(tag: K, className: string, text?: string): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

let seq = 0;

function openFrame(host: HTMLElement, title: string, testId: string): Frame {
  const dialog = el('dialog', 'kit-dialog');
  const titleId = `kit-dialog-title-${++seq}`;
  dialog.setAttribute('aria-labelledby', titleId);
  dialog.dataset.testid = testId;
  const head = el('div', 'kit-dialog-head');
  const heading = el('h2', 'kit-dialog-title', title);
  heading.id = titleId;
  const closeButton = el('button', 'kit-dialog-close', '×');
  closeButton.type = 'button';
  closeButton.setAttribute('aria-label', 'Close');
  head.append(heading, closeButton);
  const body = el('div', 'kit-dialog-body');
  dialog.append(head, body);
  host.appendChild(dialog);
  const close = () => {
    if (dialog.open && typeof dialog.close === 'function') dialog.close();
    dialog.remove();
  };
  closeButton.addEventListener('click', close);
  // Escape closes a modal dialog; the dialog then leaves the page.
  dialog.addEventListener('close', () => dialog.remove());
  // A click on the backdrop (the dialog box itself, outside its content) closes it too.
  dialog.addEventListener('click', (e) => e.target === dialog && close());
  if (typeof dialog.showModal === 'function') dialog.showModal();
  else dialog.setAttribute('open', '');
  return { dialog, body, close };
}

function searchField(label: string, onInput: (text: string) => void) {
  const input = el('input', 'kit-dialog-search');
  input.type = 'search';
  input.placeholder = 'Search';
  input.setAttribute('aria-label', label);
  input.autocomplete = 'off';
  input.addEventListener('input', () => onInput(input.value));
  return input;
}

export interface CompareDialogOptions {
  /** The symbol types the datafeed names; "" searches all of them. */
  symbolTypes: { name: string; value: string }[];
  search: (text: string, type: string, onResult: (items: KitSearchResult[]) => void) => void;
  /** The chart's own symbol, and those it compares already. */
  mainSymbol: string;
  compared: () => readonly string[];
  onAdd: (item: KitSearchResult) => void;
  onRemove: (symbol: string) => void;
}

/** Search the datafeed's symbols and add one as a compared series; the compared ones can be removed here. */
export function openCompareDialog(host: HTMLElement, o: CompareDialogOptions) {
  const frame = openFrame(host, 'Compare symbol', 'kit-compare-dialog');
  let text = '';
  let type = '';
  const types = el('div', 'kit-dialog-chips');
  types.setAttribute('role', 'group');
  types.setAttribute('aria-label', 'Symbol type');
  const chips = [{ name: 'All', value: '' }, ...o.symbolTypes].map((t) => {
    const chip = el('button', 'kit-dialog-chip', t.name.charAt(0).toUpperCase() + t.name.slice(1));
    chip.type = 'button';
    chip.addEventListener('click', () => {
      type = t.value;
      render();
    });
    types.appendChild(chip);
    return { chip, value: t.value };
  });
  const comparedBox = el('div', 'kit-dialog-compared');
  const list = el('ul', 'kit-dialog-list');
  list.setAttribute('aria-label', 'Symbols');
  const input = searchField('Search symbols', (v) => {
    text = v;
    render();
  });
  frame.body.append(input, types, comparedBox, list);

  function render() {
    for (const c of chips) c.chip.setAttribute('aria-pressed', String(c.value === type));
    const compared = o.compared();
    comparedBox.replaceChildren();
    if (compared.length) {
      comparedBox.appendChild(el('div', 'kit-dialog-caption', 'Compared'));
      for (const symbol of compared) {
        const remove = el('button', 'kit-dialog-remove', `${symbol} ×`);
        remove.type = 'button';
        remove.setAttribute('aria-label', `Remove ${symbol}`);
        remove.addEventListener('click', () => {
          o.onRemove(symbol);
          render();
        });
        comparedBox.appendChild(remove);
      }
    }
    o.search(text, type, (items) => {
      list.replaceChildren(
        ...items.map((item) => {
          const row = el('li', 'kit-dialog-item');
          const button = el('button', 'kit-dialog-option');
          button.type = 'button';
          button.append(
            el('span', 'kit-dialog-option-name', item.symbol),
            el('span', 'kit-dialog-option-detail', item.description ?? ''),
            el('span', 'kit-dialog-check'),
          );
          const taken = item.symbol === o.mainSymbol || compared.includes(item.symbol);
          button.disabled = taken;
          button.addEventListener('click', () => {
            o.onAdd(item);
            frame.close();
          });
          row.appendChild(button);
          return row;
        }),
      );
      if (items.length === 0) list.appendChild(el('li', 'kit-dialog-empty', 'No symbols match'));
    });
  }
  render();
  input.focus();
  return frame.close;
}

export interface StudiesDialogOptions {
  active: () => readonly string[];
  onToggle: (study: Study) => void;
}

/** The studies the chart can draw; choosing one adds it, choosing an added one removes it. */
export function openStudiesDialog(host: HTMLElement, o: StudiesDialogOptions) {
  const frame = openFrame(host, 'Indicators', 'kit-indicators-dialog');
  const list = el('ul', 'kit-dialog-list');
  list.setAttribute('aria-label', 'Indicators');
  let text = '';
  const input = searchField('Search indicators', (v) => {
    text = v;
    render();
  });
  frame.body.append(input, list);
  function render() {
    const active = o.active();
    list.replaceChildren(
      ...searchStudies(text).map((study) => {
        const row = el('li', 'kit-dialog-item');
        const button = el('button', 'kit-dialog-option');
        button.type = 'button';
        button.setAttribute('aria-pressed', String(active.includes(study.id)));
        button.append(el('span', 'kit-dialog-option-name', study.title), el('span', 'kit-dialog-option-detail', study.id));
        const check = el('span', 'kit-dialog-check', active.includes(study.id) ? '✓' : '');
        check.setAttribute('aria-hidden', 'true');
        button.appendChild(check);
        button.addEventListener('click', () => {
          o.onToggle(study);
          render();
          // The list is drawn anew: keep the keyboard on the study just chosen.
          list.querySelector<HTMLButtonElement>(`[data-study="${study.id}"]`)?.focus();
        });
        button.dataset.study = study.id;
        row.appendChild(button);
        return row;
      }),
    );
  }
  render();
  input.focus();
  return frame.close;
}
