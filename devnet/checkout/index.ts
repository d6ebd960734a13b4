// The devnet checkout kit: stands where the outside deposit checkout's kit sits in a release build.
// It takes the client's configuration, theme and route as the kit does, draws its own small
// checkout dialog (a source, an amount, a payment) and talks only to the checkout's hosted
// stand-in (devnet/services/checkout.mjs), which pays the route's recipient through the local
// exchange. No framework: the client wraps it in its own hooks.

export interface CheckoutRoute {
  targetChain: string;
  targetAsset: string;
  targetAssetTicker: string;
  checkoutItemTitle: string;
  customRecipient: string;
  dynamicRoutingId: string;
  startingStep: string;
  /** The targets the user may pick, the first being the route's own. */
  candidates: {
    chainId: string;
    tokenAddress: string;
    routingId: string;
    ticker: string;
  }[];
  /** The dialog's title for a chosen target token, and the least a source token may pay, in dollars. */
  titleFor(tokenAddress: string): string;
  minimumUsdFor(tokenAddress: string): number;
  /** The USDC token on Ethereum, the asset of routes to chain 1. */
  usdcOnEthereum: string;
}

export interface CheckoutKitConfig {
  appName: string;
  apiKey: string;
  externalUserId?: string;
  uiCustomizations: {
    confirmationScreen?: { destinationConfig?: { text?: string } };
  };
  theme: {
    colors: Record<string, string>;
    radii?: Record<string, string>;
    modalZIndex?: number;
  };
  locale: string;
  modalSize: "wide" | "medium";
}

export interface CheckoutCallbacks {
  /** The wallet the checkout is for: the kit's deposits are listed per user. */
  user: string;
  onClose(): void;
  onCheckoutBlocked(info: { blockedReason: string }): void;
}

export interface KitDeposit {
  id: string;
  state: string;
  updatedTimeMs: number;
  fromChainId: string;
  toChainId: string;
  toTokenAddress: string;
  toAmountBaseUnit: string;
}

export interface DevnetCheckoutKit {
  configure(config: CheckoutKitConfig): void;
  /** Opens a checkout for the route; fails when the service cannot start one. */
  beginCheckout(
    route: CheckoutRoute,
    callbacks: CheckoutCallbacks,
  ): Promise<void>;
  /** Hides the open checkout, keeping it; `discard` drops it. */
  softHide(): void;
  discard(): void;
  recentDeposits(user: string, size: number): Promise<KitDeposit[]>;
}

// Where the user pays from: the dialog offers these, each with the token the minimum is read for.
const SOURCES = [
  {
    label: "USDC on Arbitrum",
    chainId: "42161",
    tokenAddress: "0xaf88d065e77c8cC2239327C5EDb3A432268e5831",
  },
  {
    label: "ETH on Ethereum",
    chainId: "1",
    tokenAddress: "0xC02aaA39b223FE8D0A0e5C4F27eAD9083C756Cc2",
  },
  {
    label: "LINK on Ethereum",
    chainId: "1",
    tokenAddress: "0x514910771AF9Ca656af840dff83E8264EcF986CA",
  },
];

const STYLE_ID = "devnet-checkout-style";

function injectStyle(theme: CheckoutKitConfig["theme"]) {
  document.getElementById(STYLE_ID)?.remove();
  const c = theme.colors;
  const style = document.createElement("style");
  style.id = STYLE_ID;
  style.textContent = `
.dck-backdrop{position:fixed;inset:0;background:${c.modalBackdrop};z-index:${theme.modalZIndex ?? 49};display:flex;align-items:center;justify-content:center;font-family:inherit}
.dck-modal{background:${c.modalBackground};color:${c.primaryText};border:1px solid ${c.mediumStroke};border-radius:${theme.radii?.modal ?? "8px"};width:min(520px,calc(100vw - 24px));padding:20px;box-sizing:border-box;display:flex;flex-direction:column;gap:14px}
.dck-head{display:flex;align-items:center;justify-content:space-between}
.dck-title{font-size:16px;font-weight:600;margin:0;text-align:left}
.dck-close{background:${c.tertiaryButtonBackground};color:${c.secondaryText};border:1px solid ${c.lightStroke};border-radius:4px;width:28px;height:28px;cursor:pointer;font-size:16px;line-height:1}
.dck-close:hover{background:${c.tertiaryButtonHover}}
.dck-step{display:flex;flex-direction:column;gap:14px}
.dck-field{display:flex;flex-direction:column;gap:6px;font-size:12px;color:${c.secondaryText}}
.dck-input{background:${c.offBackground};color:${c.primaryText};border:1px solid ${c.heavyStroke};border-radius:4px;padding:0 10px;height:38px;box-sizing:border-box;font:inherit;font-size:14px;line-height:20px}
.dck-input:focus,.dck-close:focus-visible,.dck-pay:focus-visible{outline:none;border-color:${c.actionColor};box-shadow:0 0 0 1px ${c.actionColor}}
.dck-box{background:${c.offBackground};border:1px solid ${c.lightStroke};border-radius:24px;padding:12px 16px;font-size:12px;color:${c.secondaryText};display:flex;justify-content:space-between}
.dck-box strong{color:${c.primaryText};font-weight:500}
.dck-error{color:#ff6b6b;font-size:11px;line-height:16px;min-height:16px}
.dck-pay{background:${c.primaryButtonBackground};color:${c.primaryButtonText};border:0;border-radius:4px;width:100%;height:30px;font:inherit;font-size:12px;line-height:18px;cursor:pointer;box-shadow:inset 0 0 1px #f7f7f7}
.dck-pay:hover{background:${c.primaryButtonHover}}
.dck-pay:disabled{background:${c.primaryButtonDisabled};color:${c.primaryButtonDisabledText};cursor:default}
.dck-done{font-size:14px;color:${c.primaryText};margin:0}
.dck-hidden{display:none !important}
`;
  document.head.appendChild(style);
}

export function createDevnetCheckoutKit({
  serviceUrl,
}: {
  serviceUrl: string;
}): DevnetCheckoutKit {
  let config: CheckoutKitConfig | null = null;
  let open: {
    root: HTMLElement;
    callbacks: CheckoutCallbacks;
    restoreFocus: Element | null;
  } | null = null;

  const post = (path: string, body: unknown) =>
    fetch(`${serviceUrl}${path}`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify(body),
    });

  function close(notify: boolean) {
    if (!open) return;
    const { root, callbacks, restoreFocus } = open;
    open = null;
    root.remove();
    if (restoreFocus instanceof HTMLElement) restoreFocus.focus();
    if (notify) callbacks.onClose();
  }

  function drawBlocked(reason: string): HTMLElement {
    const root = document.createElement("div");
    root.className = "dck-backdrop";
    root.innerHTML = `
<div class="dck-modal" role="dialog" aria-modal="true" aria-labelledby="dck-title" data-testid="checkout-kit">
  <div class="dck-head"><h2 class="dck-title" id="dck-title">Checkout unavailable</h2><button type="button" class="dck-close" aria-label="Close checkout" data-testid="checkout-kit-close">×</button></div>
  <p class="dck-done" data-testid="checkout-kit-blocked"></p>
</div>`;
    root.querySelector('[data-testid="checkout-kit-blocked"]')!.textContent =
      `This checkout is not available to you (${reason}).`;
    root
      .querySelector(".dck-close")!
      .addEventListener("click", () => close(true));
    root.addEventListener("keydown", (event) => {
      if (event.key === "Escape") close(true);
    });
    return root;
  }

  function draw(route: CheckoutRoute, sessionId: string): HTMLElement {
    const destination =
      config?.uiCustomizations.confirmationScreen?.destinationConfig?.text ??
      config?.appName ??
      "";
    const root = document.createElement("div");
    root.className = "dck-backdrop";
    root.innerHTML = `
<div class="dck-modal" role="dialog" aria-modal="true" aria-labelledby="dck-title" data-testid="checkout-kit">
  <div class="dck-head"><h2 class="dck-title" id="dck-title"></h2><button type="button" class="dck-close" aria-label="Close checkout" data-testid="checkout-kit-close">×</button></div>
  <div class="dck-step dck-pay-step">
    <label class="dck-field">Pay with<select class="dck-input" data-testid="checkout-kit-source"></select></label>
    <label class="dck-field">Amount (USD)<input class="dck-input" inputmode="decimal" autocomplete="off" data-testid="checkout-kit-amount" /></label>
    <div class="dck-error" role="alert" data-testid="checkout-kit-error"></div>
    <div class="dck-box"><span>You receive</span><strong data-testid="checkout-kit-receive"></strong></div>
    <button type="button" class="dck-pay" data-testid="checkout-kit-pay">Pay</button>
  </div>
  <div class="dck-step dck-done-step dck-hidden">
    <p class="dck-done" data-testid="checkout-kit-done"></p>
    <button type="button" class="dck-pay" data-testid="checkout-kit-finish">Done</button>
  </div>
</div>`;
    const $ = <T extends Element>(selector: string) =>
      root.querySelector(selector) as T;
    const title = $<HTMLHeadingElement>(".dck-title");
    const source = $<HTMLSelectElement>("select");
    const amount = $<HTMLInputElement>("input");
    const error = $<HTMLDivElement>(".dck-error");
    const receive = $<HTMLElement>('[data-testid="checkout-kit-receive"]');
    const payButton = $<HTMLButtonElement>('[data-testid="checkout-kit-pay"]');
    title.textContent = route.titleFor(route.targetAsset);
    for (const [i, s] of SOURCES.entries())
      source.add(new Option(s.label, String(i)));
    const chosen = () => SOURCES[Number(source.value)] ?? SOURCES[0];
    const check = (): number | null => {
      const value = Number(amount.value);
      const minimum = route.minimumUsdFor(chosen().tokenAddress);
      receive.textContent = `${Number.isFinite(value) && value > 0 ? value.toFixed(2) : "0.00"} ${route.targetAssetTicker} to ${destination}`;
      if (amount.value.trim() === "") return null;
      if (!Number.isFinite(value) || value < minimum) {
        error.textContent = `The minimum is $${minimum}.`;
        return null;
      }
      error.textContent = "";
      return value;
    };
    amount.addEventListener("input", check);
    source.addEventListener("change", check);
    check();
    payButton.addEventListener("click", async () => {
      const value = check();
      if (value === null) {
        if (!error.textContent) error.textContent = "Enter an amount.";
        amount.focus();
        return;
      }
      payButton.disabled = true;
      payButton.textContent = "Paying…";
      try {
        const response = await post(`/sessions/${sessionId}/pay`, {
          amountUsd: value,
          sourceChainId: chosen().chainId,
        });
        const answer = (await response.json().catch(() => ({}))) as {
          error?: string;
        };
        if (!response.ok)
          throw new Error(
            answer.error ?? `the checkout answered ${response.status}`,
          );
        $<HTMLElement>(".dck-pay-step").classList.add("dck-hidden");
        $<HTMLElement>(".dck-done-step").classList.remove("dck-hidden");
        $<HTMLElement>('[data-testid="checkout-kit-done"]').textContent =
          `Your ${value.toFixed(2)} ${route.targetAssetTicker} is on its way to ${destination}.`;
        $<HTMLButtonElement>('[data-testid="checkout-kit-finish"]').focus();
      } catch (e) {
        error.textContent = e instanceof Error ? e.message : String(e);
        payButton.disabled = false;
        payButton.textContent = "Pay";
      }
    });
    $<HTMLButtonElement>(
      '[data-testid="checkout-kit-finish"]',
    ).addEventListener("click", () => close(true));
    $<HTMLButtonElement>(".dck-close").addEventListener("click", () =>
      close(true),
    );
    root.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.stopPropagation();
        close(true);
      }
      // Focus stays inside the dialog.
      if (event.key === "Tab") {
        const focusable = [
          ...root.querySelectorAll<HTMLElement>(
            "button:not(:disabled), select, input",
          ),
        ].filter((el) => el.offsetParent !== null);
        const first = focusable[0];
        const last = focusable[focusable.length - 1];
        if (event.shiftKey && document.activeElement === first) {
          event.preventDefault();
          last?.focus();
        } else if (!event.shiftKey && document.activeElement === last) {
          event.preventDefault();
          first?.focus();
        }
      }
    });
    return root;
  }

  return {
    configure(next) {
      config = next;
    },
    async beginCheckout(route, callbacks) {
      if (!config) throw new Error("the checkout kit is not configured");
      close(false);
      const response = await post("/sessions", {
        apiKey: config.apiKey,
        user: callbacks.user,
        // The route's data travels; its two rules stay here, the service holds the lowest minimum.
        route: {
          ...route,
          minimumUsd: Math.min(
            ...SOURCES.map((s) => route.minimumUsdFor(s.tokenAddress)),
          ),
        },
      });
      const answer = (await response.json().catch(() => ({}))) as {
        id?: string;
        blockedReason?: string;
        error?: string;
      };
      const blocked =
        response.status === 451 && answer.blockedReason
          ? answer.blockedReason
          : "";
      if (!blocked && (!response.ok || !answer.id))
        throw new Error(
          answer.error ?? `the checkout answered ${response.status}`,
        );
      injectStyle(config.theme);
      // A blocked user sees the kit's own notice; the client may hide and drop it.
      const root = blocked ? drawBlocked(blocked) : draw(route, answer.id!);
      open = { root, callbacks, restoreFocus: document.activeElement };
      document.body.appendChild(root);
      root.querySelector<HTMLElement>(blocked ? "button" : "input")?.focus();
      if (blocked) callbacks.onCheckoutBlocked({ blockedReason: blocked });
    },
    softHide() {
      open?.root.classList.add("dck-hidden");
    },
    discard() {
      close(false);
    },
    async recentDeposits(user, size) {
      if (!config) return [];
      const query = new URLSearchParams({
        apiKey: config.apiKey,
        user,
        size: String(size),
      });
      const response = await fetch(`${serviceUrl}/deposits?${query}`);
      if (!response.ok)
        throw new Error(`the checkout answered ${response.status}`);
      return ((await response.json()) as { deposits: KitDeposit[] }).deposits;
    },
  };
}
