// The devnet wallet-login kit: stands where the hosted wallet-login kit sits in a release build.
// Its sign-in widget offers an e-mail section (a one-time code from the login service, then the
// embedded wallet the service keeps for that e-mail) beside the browser wallets it discovers
// (EIP-6963); its profile panel shows the signed-in wallet. The embedded wallet is an EIP-1193
// provider whose signatures and transactions the service makes: the key never reaches the page.
// Every transaction and typed-data signature waits for the trader's yes in the kit's confirm step.
// No framework and no imports: plain DOM, so it builds from outside `web/`.

export interface Eip1193Provider {
  request(args: { method: string; params?: unknown }): Promise<unknown>;
  on(event: string, listener: (...args: unknown[]) => void): void;
  removeListener(event: string, listener: (...args: unknown[]) => void): void;
}

export interface LoginKitConfig {
  environmentId: string;
  appName: string;
  /** Wallet keys in the order the wallet section lists them, read each time it opens; discovered wallets not named come after. */
  recommendedWallets: () => string[];
  walletsShown: number;
  /** The chain the embedded wallet reports, and the only one it signs and sends for. */
  chainId: number;
  /** Whether the profile panel offers to delete the e-mail account (the host may hide it). */
  showAccountDeletion?: boolean;
  /**
   * On a phone: "redirect" runs the e-mail sign-in on the login service's own page and comes back
   * to this page; "modal" (the default) keeps it in the widget.
   */
  mobileExperience?: "modal" | "redirect";
}

export interface EmbeddedUser {
  email: string;
  address: `0x${string}`;
  kind: string;
  /** False for a wallet of an older embedded kind, which the profile offers to upgrade. */
  isNewestKind: boolean;
}

export interface LoginKitEvents {
  /** A browser wallet was chosen in the wallet section: the client connects it; a failure is shown. */
  onWalletSelected(wallet: { key: string; rdns: string }): Promise<void>;
  /** The e-mail sign-in finished: the embedded wallet is the primary wallet. */
  onAuthSuccess(user: EmbeddedUser): void;
}

export interface DevnetLoginKit {
  configure(config: LoginKitConfig, events: LoginKitEvents): void;
  /** Resumes this tab's e-mail session, if it is still valid. */
  restore(): Promise<void>;
  /** The embedded wallet; it answers with no accounts while nobody is signed in by e-mail. */
  provider: Eip1193Provider;
  user(): EmbeddedUser | null;
  subscribe(listener: () => void): () => void;
  openSignIn(): void;
  openProfile(): void;
  /** Moves the embedded wallet to the newest kind (same key, same address). */
  upgrade(): Promise<void>;
  logout(): Promise<void>;
  /** Deletes the e-mail account, its wallet and key on the service, and signs the kit out. */
  deleteAccount(): Promise<void>;
  /** Closes whichever of the kit's dialogs is open. */
  close(): void;
  /** The kit's key of a browser wallet, from its discovery name. */
  walletKeyOf(rdns: string): string;
}

export const NEWEST_EMBEDDED_KIND = "embedded-v2";
const SESSION_KEY = "quorlin-devnet-login-session";
/** The state and verifier of a redirect sign-in under way, kept in the tab until it comes back. */
const REDIRECT_KEY = "quorlin-devnet-login-redirect";
const PHONE = "(max-width: 844px)";
const STYLE_ID = "devnet-login-style";

// The kit's keys of the wallets it knows, by their discovery name.
const KEYS_BY_RDNS: Record<string, string> = {
  "io.metamask": "metamask",
  "com.coinbase.wallet": "coinbase",
  "com.okex.wallet": "okxwallet",
  "com.binance.wallet": "binance",
  "io.rabby": "rabby",
  "app.phantom": "phantomevm",
  "org.quorlin.devnet-wallet": "devnetwallet",
};

/** The kit's key of a browser wallet, from its discovery name (the name itself for wallets it does not know). */
const walletKeyOf = (rdns: string): string => KEYS_BY_RDNS[rdns] ?? rdns;

interface Discovered {
  rdns: string;
  key: string;
  name: string;
  icon: string;
}

class RpcError extends Error {
  constructor(
    public code: number,
    message: string,
  ) {
    super(message);
  }
}

/** A chain id as a wallet request writes it (hex or decimal); throws when it is not the wallet's. */
function sameChain(asked: unknown, chainId: number) {
  if (asked === undefined || asked === null) return;
  const value =
    typeof asked === "string" && asked.startsWith("0x")
      ? Number.parseInt(asked, 16)
      : Number(asked);
  if (value !== chainId)
    throw new RpcError(4901, `The e-mail wallet is on chain ${chainId}.`);
}

const base64url = (bytes: Uint8Array) =>
  btoa(String.fromCharCode(...bytes))
    .replace(/\+/g, "-")
    .replace(/\//g, "_")
    .replace(/=+$/, "");

/** Wei (a hex quantity) as Ether text, exactly. */
function ether(value: unknown): string {
  let wei: bigint;
  try {
    wei = BigInt(typeof value === "string" && value ? value : 0);
  } catch {
    return "?";
  }
  const whole = wei / 10n ** 18n;
  const fraction = (wei % 10n ** 18n)
    .toString()
    .padStart(18, "0")
    .replace(/0+$/, "");
  return fraction ? `${whole}.${fraction}` : String(whole);
}

const CSS = `
.dlk-backdrop{position:fixed;inset:0;pointer-events:auto;background:rgba(6,6,12,.5);z-index:1000;display:flex;align-items:center;justify-content:center;font-family:inherit}
.dlk-modal{background:#121219;color:#F3F3F3;border:1px solid #2B2B30;border-radius:8px;width:min(400px,calc(100vw - 24px));max-height:calc(100vh - 24px);overflow:auto;padding:20px;box-sizing:border-box;display:flex;flex-direction:column;gap:14px}
.dlk-head{display:flex;align-items:center;justify-content:space-between;gap:8px}
.dlk-title{font-size:16px;font-weight:600;margin:0}
.dlk-close{background:#1F1F24;color:#B4B4B6;border:1px solid #2B2B30;border-radius:4px;width:28px;height:28px;cursor:pointer;font-size:16px;line-height:1}
.dlk-close:hover,.dlk-wallet:hover,.dlk-secondary:hover{background:#2B2B30}
.dlk-field{display:flex;flex-direction:column;gap:6px;font-size:12px;color:#B4B4B6}
.dlk-input{background:#19191E;color:#F3F3F3;border:1px solid #3F3F46;border-radius:4px;padding:0 10px;height:38px;box-sizing:border-box;font:inherit;font-size:14px}
.dlk-input:focus,.dlk-data:focus-visible,.dlk-close:focus-visible,.dlk-primary:focus-visible,.dlk-secondary:focus-visible,.dlk-wallet:focus-visible{outline:none;border-color:#5E85FF;box-shadow:0 0 0 1px #5E85FF}
.dlk-primary{background:linear-gradient(180deg,#5A80F6 0%,#5171D4 100%);color:#fff;border:0;border-radius:4px;width:100%;height:32px;font:inherit;font-size:12px;cursor:pointer}
.dlk-primary:disabled{opacity:.5;cursor:default}
.dlk-secondary{background:#1F1F24;color:#F3F3F3;border:1px solid #2B2B30;border-radius:4px;width:100%;height:32px;font:inherit;font-size:12px;cursor:pointer}
.dlk-sep{display:flex;align-items:center;gap:8px;color:#858585;font-size:11px}
.dlk-sep::before,.dlk-sep::after{content:"";flex:1;border-top:1px solid #2B2B30}
.dlk-wallets{display:flex;flex-direction:column;gap:6px;margin:0;padding:0;list-style:none}
.dlk-wallet{display:flex;align-items:center;gap:10px;width:100%;background:#19191E;color:#F3F3F3;border:1px solid #2B2B30;border-radius:4px;height:40px;padding:0 12px;font:inherit;font-size:13px;cursor:pointer;text-align:left}
.dlk-wallet img{width:20px;height:20px;border-radius:4px}
.dlk-note{font-size:12px;color:#B4B4B6;margin:0;line-height:18px}
.dlk-error{color:#ff6b6b;font-size:11px;line-height:16px;min-height:16px;margin:0}
.dlk-rows{display:grid;grid-template-columns:auto 1fr;gap:8px 12px;font-size:12px;margin:0}
.dlk-rows dt{color:#B4B4B6}
.dlk-rows dd{margin:0;text-align:right;word-break:break-all}
.dlk-actions{display:flex;gap:8px}
.dlk-danger{background:#3A1418;color:#FF8A8A;border:1px solid #6B2229;border-radius:4px;width:100%;height:32px;font:inherit;font-size:12px;cursor:pointer}
.dlk-danger:hover{background:#4A1A1F}
.dlk-danger:focus-visible{outline:none;border-color:#FF8A8A;box-shadow:0 0 0 1px #FF8A8A}
.dlk-data{font-family:ui-monospace,Menlo,monospace;font-size:11px;background:#19191E;border:1px solid #2B2B30;border-radius:4px;padding:8px;margin:0;max-height:160px;overflow:auto;white-space:pre-wrap;word-break:break-all;color:#D4D4D6}
.dlk-collapse:empty{display:none}
.dlk-hidden{display:none !important}
`;

function injectStyle() {
  if (document.getElementById(STYLE_ID)) return;
  const style = document.createElement("style");
  style.id = STYLE_ID;
  style.textContent = CSS;
  document.head.appendChild(style);
}

export function createDevnetLoginKit({
  serviceUrl,
}: {
  serviceUrl: string;
}): DevnetLoginKit {
  let config: LoginKitConfig | null = null;
  let events: LoginKitEvents | null = null;
  let token = "";
  let current: EmbeddedUser | null = null;
  /** A sign-in that came back from the redirect before the host handed the kit its events. */
  let returned: EmbeddedUser | null = null;
  let open: {
    root: HTMLElement;
    restoreFocus: Element | null;
    onClose?: () => void;
  } | null = null;
  const discovered = new Map<string, Discovered>();
  const listeners = new Set<() => void>();
  const walletListeners = new Map<string, Set<(...args: unknown[]) => void>>();

  const emitWallet = (event: string, ...args: unknown[]) =>
    walletListeners.get(event)?.forEach((l) => l(...args));
  const notify = () => listeners.forEach((l) => l());

  async function post<T>(
    path: string,
    body: Record<string, unknown>,
  ): Promise<T> {
    const response = await fetch(`${serviceUrl}${path}`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify(body),
    });
    const answer = (await response.json().catch(() => ({}))) as T & {
      error?: string;
      status?: number;
    };
    if (!response.ok)
      throw Object.assign(
        new Error(
          answer.error ?? `the login service answered ${response.status}`,
        ),
        { status: response.status },
      );
    return answer;
  }

  function setUser(next: EmbeddedUser | null, nextToken = "") {
    const before = current?.address;
    current = next;
    token = next ? nextToken : "";
    if (next) sessionStorage.setItem(SESSION_KEY, token);
    else sessionStorage.removeItem(SESSION_KEY);
    if (before !== next?.address)
      emitWallet("accountsChanged", next ? [next.address] : []);
    notify();
  }

  const toUser = (a: {
    email: string;
    address: `0x${string}`;
    kind: string;
  }): EmbeddedUser => ({
    email: a.email,
    address: a.address,
    kind: a.kind,
    isNewestKind: a.kind === NEWEST_EMBEDDED_KIND,
  });

  // Wallets announce themselves at any time; the list is drawn from what has been heard so far.
  if (typeof window !== "undefined") {
    window.addEventListener("eip6963:announceProvider", (event) => {
      const info = (
        event as CustomEvent<{
          info?: { rdns?: string; name?: string; icon?: string };
        }>
      ).detail?.info;
      if (!info?.rdns) return;
      discovered.set(info.rdns, {
        rdns: info.rdns,
        key: walletKeyOf(info.rdns),
        name: info.name ?? info.rdns,
        icon: info.icon ?? "",
      });
    });
    window.dispatchEvent(new Event("eip6963:requestProvider"));
  }

  function listedWallets(): Discovered[] {
    const order = config?.recommendedWallets() ?? [];
    const rank = (w: Discovered) =>
      order.includes(w.key) ? order.indexOf(w.key) : order.length;
    return [...discovered.values()]
      .sort((a, b) => rank(a) - rank(b))
      .slice(0, config?.walletsShown ?? 6);
  }

  function close() {
    if (!open) return;
    const { root, restoreFocus, onClose } = open;
    open = null;
    root.remove();
    if (restoreFocus instanceof HTMLElement) restoreFocus.focus();
    onClose?.();
  }

  function show(root: HTMLElement, focus: string, onClose?: () => void) {
    close();
    injectStyle();
    const restoreFocus = document.activeElement;
    // The kit's dialog may open over a page dialog (a deposit asking for its confirm step): focus,
    // pointer and Escape stay the kit's, so the page's dialog neither steals them nor closes.
    const onEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      event.preventDefault();
      close();
    };
    window.addEventListener("keydown", onEscape, true);
    for (const type of ["focusin", "focusout", "pointerdown", "mousedown"])
      root.addEventListener(type, (event) => event.stopPropagation());
    if (restoreFocus instanceof HTMLElement) restoreFocus.blur();
    open = {
      root,
      restoreFocus,
      onClose: () => {
        window.removeEventListener("keydown", onEscape, true);
        onClose?.();
      },
    };
    document.body.appendChild(root);
    root.addEventListener("click", (event) => {
      if (event.target === root) close();
    });
    root.addEventListener("keydown", (event) => {
      // Focus stays inside the dialog.
      if (event.key === "Tab") {
        const focusable = [
          ...root.querySelectorAll<HTMLElement>(
            "button:not(:disabled), input, [tabindex='0']",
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
    root.querySelector<HTMLElement>(focus)?.focus();
  }

  function dialog(testId: string, title: string, body: string): HTMLElement {
    const root = document.createElement("div");
    root.className = "dlk-backdrop";
    root.innerHTML = `
<div class="dlk-modal" role="dialog" aria-modal="true" aria-labelledby="dlk-title" data-testid="${testId}">
  <div class="dlk-head"><h2 class="dlk-title" id="dlk-title"></h2><button type="button" class="dlk-close" aria-label="Close" data-testid="login-kit-close">×</button></div>
  ${body}
</div>`;
    root.querySelector(".dlk-title")!.textContent = title;
    root.querySelector(".dlk-close")!.addEventListener("click", close);
    return root;
  }

  function openSignIn() {
    const root = dialog(
      "login-kit-widget",
      `Log in or sign up to ${config?.appName ?? ""}`.trim(),
      `
<form class="dlk-field dlk-email-step" novalidate>
  <label class="dlk-field">E-mail<input class="dlk-input" type="email" autocomplete="email" data-testid="login-kit-email" /></label>
  <button type="submit" class="dlk-primary" data-testid="login-kit-email-continue">Continue</button>
</form>
<form class="dlk-field dlk-code-step dlk-hidden" novalidate>
  <p class="dlk-note" data-testid="login-kit-code-sent"></p>
  <label class="dlk-field">Code<input class="dlk-input" inputmode="numeric" autocomplete="one-time-code" maxlength="6" data-testid="login-kit-code" /></label>
  <button type="submit" class="dlk-primary" data-testid="login-kit-code-verify">Verify</button>
</form>
<p class="dlk-error" role="alert" data-testid="login-kit-error"></p>
<div class="dlk-sep">or</div>
<ul class="dlk-wallets" aria-label="Wallets"></ul>`,
    );
    const $ = <T extends Element>(selector: string) =>
      root.querySelector(selector) as T;
    const error = $<HTMLParagraphElement>(".dlk-error");
    const emailForm = $<HTMLFormElement>(".dlk-email-step");
    const codeForm = $<HTMLFormElement>(".dlk-code-step");
    const emailInput = $<HTMLInputElement>('[data-testid="login-kit-email"]');
    const codeInput = $<HTMLInputElement>('[data-testid="login-kit-code"]');
    let flowId = "";
    const busy = (form: HTMLFormElement, on: boolean) => {
      form.querySelector("button")!.disabled = on;
    };
    emailForm.addEventListener("submit", async (event) => {
      event.preventDefault();
      error.textContent = "";
      busy(emailForm, true);
      if (
        config?.mobileExperience === "redirect" &&
        window.matchMedia?.(PHONE).matches
      ) {
        await redirectToSignIn(emailInput.value.trim());
        return;
      }
      try {
        ({ flowId } = await post<{ flowId: string }>("/email", {
          environmentId: config?.environmentId ?? "",
          email: emailInput.value,
        }));
        emailForm.classList.add("dlk-hidden");
        codeForm.classList.remove("dlk-hidden");
        $<HTMLElement>('[data-testid="login-kit-code-sent"]').textContent =
          `Enter the 6-digit code sent to ${emailInput.value.trim()}.`;
        codeInput.focus();
      } catch (e) {
        error.textContent = (e as Error).message;
      } finally {
        busy(emailForm, false);
      }
    });
    codeForm.addEventListener("submit", async (event) => {
      event.preventDefault();
      error.textContent = "";
      busy(codeForm, true);
      try {
        const answer = await post<{
          token: string;
          email: string;
          address: `0x${string}`;
          kind: string;
        }>("/verify", { flowId, code: codeInput.value });
        const user = toUser(answer);
        setUser(user, answer.token);
        close();
        events?.onAuthSuccess(user);
      } catch (e) {
        error.textContent = (e as Error).message;
        // An expired or used-up code needs a new one.
        if (
          (e as { status?: number }).status === 410 ||
          (e as Error).message === "wrong code"
        )
          codeInput.select();
        if ((e as { status?: number }).status === 410) {
          codeForm.classList.add("dlk-hidden");
          emailForm.classList.remove("dlk-hidden");
        }
      } finally {
        busy(codeForm, false);
      }
    });
    const list = $<HTMLUListElement>(".dlk-wallets");
    for (const wallet of listedWallets()) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.className = "dlk-wallet";
      button.dataset.testid = `wallet-option-${wallet.rdns}`;
      if (wallet.icon) {
        const img = document.createElement("img");
        img.src = wallet.icon;
        img.alt = "";
        button.appendChild(img);
      }
      button.appendChild(document.createTextNode(wallet.name));
      button.addEventListener("click", async () => {
        error.textContent = "";
        button.disabled = true;
        try {
          await events?.onWalletSelected({
            key: wallet.key,
            rdns: wallet.rdns,
          });
          close();
        } catch (e) {
          error.textContent =
            (e as Error).message || "The wallet did not connect.";
        } finally {
          button.disabled = false;
        }
      });
      item.appendChild(button);
      list.appendChild(item);
    }
    if (!list.children.length)
      list.outerHTML = '<p class="dlk-note">No browser wallet found.</p>';
    show(root, '[data-testid="login-kit-email"]');
  }

  /**
   * The confirm step: what the e-mail wallet is asked to do, with Confirm and Reject. Closing it
   * any other way (Escape, the close button, another dialog of the kit) is a refusal.
   */
  function confirmStep(
    title: string,
    rows: [string, string][],
    data: string,
  ): Promise<boolean> {
    return new Promise((resolve) => {
      let answered = false;
      const answer = (yes: boolean) => {
        if (answered) return;
        answered = true;
        resolve(yes);
      };
      const root = dialog(
        "login-kit-confirm",
        title,
        `
<p class="dlk-note" data-testid="login-kit-confirm-wallet"></p>
<dl class="dlk-rows" data-testid="login-kit-confirm-rows"></dl>
<pre class="dlk-data dlk-hidden" tabindex="0" aria-label="Data" data-testid="login-kit-confirm-data"></pre>
<div class="dlk-actions">
  <button type="button" class="dlk-secondary" data-testid="login-kit-confirm-reject">Reject</button>
  <button type="button" class="dlk-primary" data-testid="login-kit-confirm-accept">Confirm</button>
</div>`,
      );
      root.querySelector(
        '[data-testid="login-kit-confirm-wallet"]',
      )!.textContent =
        `Your e-mail wallet ${current?.address ?? ""} is asked to do this. Confirm only what you started.`;
      const list = root.querySelector(".dlk-rows")!;
      for (const [label, value] of rows) {
        const dt = document.createElement("dt");
        dt.textContent = label;
        const dd = document.createElement("dd");
        dd.textContent = value;
        list.append(dt, dd);
      }
      const pre = root.querySelector<HTMLElement>(".dlk-data")!;
      if (data) {
        pre.textContent = data;
        pre.classList.remove("dlk-hidden");
      }
      root
        .querySelector('[data-testid="login-kit-confirm-reject"]')!
        .addEventListener("click", () => {
          answer(false);
          close();
        });
      root
        .querySelector('[data-testid="login-kit-confirm-accept"]')!
        .addEventListener("click", () => {
          answer(true);
          close();
        });
      show(root, '[data-testid="login-kit-confirm-reject"]', () =>
        answer(false),
      );
    });
  }

  /** Leaves for the service's sign-in page; it comes back to this address with a one-time code. */
  async function redirectToSignIn(email: string) {
    const state = base64url(crypto.getRandomValues(new Uint8Array(24)));
    const verifier = base64url(crypto.getRandomValues(new Uint8Array(32)));
    const challenge = base64url(
      new Uint8Array(
        await crypto.subtle.digest(
          "SHA-256",
          new TextEncoder().encode(verifier),
        ),
      ),
    );
    sessionStorage.setItem(REDIRECT_KEY, JSON.stringify({ state, verifier }));
    const back = new URL(location.href);
    back.hash = "";
    const query = new URLSearchParams({
      environmentId: config?.environmentId ?? "",
      email,
      redirect_uri: back.href,
      state,
      code_challenge: challenge,
    });
    location.assign(`${serviceUrl}/authorize?${query}`);
  }

  /**
   * Back from the service's sign-in page: the code leaves the address at once, and becomes a
   * session only with this tab's own state and verifier.
   */
  async function finishRedirect() {
    const fragment = new URLSearchParams(location.hash.slice(1));
    const code = fragment.get("dlk_code");
    if (!code) return;
    history.replaceState(
      history.state,
      "",
      location.pathname + location.search,
    );
    const pending = sessionStorage.getItem(REDIRECT_KEY);
    sessionStorage.removeItem(REDIRECT_KEY);
    let saved: { state?: string; verifier?: string } = {};
    try {
      saved = JSON.parse(pending ?? "{}");
    } catch {
      /* refused below */
    }
    if (!saved.verifier || saved.state !== fragment.get("dlk_state")) {
      console.warn(
        "wallet-login kit: a sign-in came back that this tab did not start",
      );
      return;
    }
    const answer = await post<{
      token: string;
      email: string;
      address: `0x${string}`;
      kind: string;
    }>("/token", { code, verifier: saved.verifier });
    returned = toUser(answer);
    setUser(returned, answer.token);
  }

  function openProfile() {
    const user = current;
    const root = dialog(
      "login-kit-profile",
      "Your wallet",
      `
<dl class="dlk-rows">
  <dt>E-mail</dt><dd data-testid="login-kit-profile-email"></dd>
  <dt>Address</dt><dd data-testid="login-kit-profile-address"></dd>
  <dt>Wallet</dt><dd data-testid="login-kit-profile-kind"></dd>
</dl>
<p class="dlk-note">The key of this wallet stays with the login service: it signs for you and is never shown here.</p>
<button type="button" class="dlk-secondary" data-testid="login-kit-profile-copy">Copy address</button>
<button type="button" class="dlk-secondary" data-testid="login-kit-profile-logout">Log out</button>
<div class="dlk-field dlk-delete-step">
  <button type="button" class="dlk-danger" data-testid="login-kit-profile-delete">Delete account</button>
</div>
<div class="dlk-field dlk-delete-confirm dlk-hidden" role="group" aria-labelledby="dlk-delete-warning">
  <p class="dlk-note" id="dlk-delete-warning">Deleting forgets this e-mail account and its wallet's key for good. Anything left at its address can no longer be moved. This cannot be undone.</p>
  <div class="dlk-actions">
    <button type="button" class="dlk-secondary" data-testid="login-kit-profile-delete-keep">Keep account</button>
    <button type="button" class="dlk-danger" data-testid="login-kit-profile-delete-confirm">Delete for good</button>
  </div>
</div>
<p class="dlk-error dlk-collapse" role="alert" data-testid="login-kit-profile-error"></p>`,
    );
    const set = (id: string, value: string) => {
      root.querySelector(`[data-testid="${id}"]`)!.textContent = value;
    };
    set("login-kit-profile-email", user?.email ?? "Not signed in by e-mail");
    set("login-kit-profile-address", user?.address ?? "-");
    set(
      "login-kit-profile-kind",
      user
        ? user.isNewestKind
          ? "Embedded wallet"
          : "Embedded wallet (older kind)"
        : "-",
    );
    const copy = root.querySelector<HTMLButtonElement>(
      '[data-testid="login-kit-profile-copy"]',
    )!;
    copy.disabled = !user;
    copy.addEventListener(
      "click",
      () =>
        void navigator.clipboard
          ?.writeText(user?.address ?? "")
          .catch(() => {}),
    );
    const logoutButton = root.querySelector<HTMLButtonElement>(
      '[data-testid="login-kit-profile-logout"]',
    )!;
    logoutButton.disabled = !user;
    logoutButton.addEventListener("click", async () => {
      await logout();
      close();
    });
    const $ = <T extends Element>(selector: string) =>
      root.querySelector(selector) as T;
    const ask = $<HTMLElement>(".dlk-delete-step");
    const confirm = $<HTMLElement>(".dlk-delete-confirm");
    if (!user || !config?.showAccountDeletion) ask.classList.add("dlk-hidden");
    const keep = $<HTMLButtonElement>(
      '[data-testid="login-kit-profile-delete-keep"]',
    );
    const remove = $<HTMLButtonElement>(
      '[data-testid="login-kit-profile-delete-confirm"]',
    );
    $<HTMLButtonElement>(
      '[data-testid="login-kit-profile-delete"]',
    ).addEventListener("click", () => {
      ask.classList.add("dlk-hidden");
      confirm.classList.remove("dlk-hidden");
      keep.focus();
    });
    keep.addEventListener("click", () => {
      confirm.classList.add("dlk-hidden");
      ask.classList.remove("dlk-hidden");
      ask.querySelector("button")!.focus();
    });
    remove.addEventListener("click", async () => {
      remove.disabled = true;
      try {
        await deleteAccount();
        close();
      } catch (e) {
        $<HTMLElement>('[data-testid="login-kit-profile-error"]').textContent =
          (e as Error).message;
      } finally {
        remove.disabled = false;
      }
    });
    show(root, ".dlk-close");
  }

  /** Deletes the e-mail account on the service; the kit is signed out once it is gone. */
  async function deleteAccount() {
    if (!current) throw new Error("Sign in with your e-mail first.");
    await post("/delete", { token });
    setUser(null);
  }

  async function logout() {
    const old = token;
    setUser(null);
    if (old) await post("/logout", { token: old }).catch(() => {});
  }

  /** Only the signed-in e-mail wallet's own address may be asked to sign or send. */
  function mine(address: unknown) {
    if (
      !current ||
      typeof address !== "string" ||
      address.toLowerCase() !== current.address.toLowerCase()
    )
      throw new RpcError(
        4100,
        "The requested account has not been authorized by the user.",
      );
  }

  /** A call of the wallet's service under this tab's session; a lapsed session signs the kit out. */
  async function service<T>(
    path: string,
    body: Record<string, unknown>,
  ): Promise<T> {
    try {
      return await post<T>(path, { token, ...body });
    } catch (e) {
      if ((e as { status?: number }).status === 401) setUser(null);
      throw new RpcError(4100, (e as Error).message);
    }
  }

  async function handle(method: string, params: unknown[]): Promise<unknown> {
    const chainId = config?.chainId ?? 1;
    const accounts = current ? [current.address] : [];
    switch (method) {
      case "eth_accounts":
        return accounts;
      case "eth_requestAccounts":
        if (!current)
          throw new RpcError(4001, "Sign in with your e-mail first.");
        return accounts;
      case "eth_chainId":
        return `0x${chainId.toString(16)}`;
      case "net_version":
        return String(chainId);
      case "wallet_requestPermissions":
      case "wallet_getPermissions":
        return current ? [{ parentCapability: "eth_accounts" }] : [];
      case "wallet_revokePermissions":
        return null;
      case "wallet_switchEthereumChain": {
        const asked = Number(
          (params[0] as { chainId?: string } | undefined)?.chainId,
        );
        if (asked !== chainId)
          throw new RpcError(
            4902,
            `The e-mail wallet only knows chain ${chainId}.`,
          );
        return null;
      }
      case "personal_sign": {
        const [message, address] = params as [string, string];
        mine(address);
        const body = /^0x([0-9a-fA-F]{2})*$/.test(message)
          ? { raw: message }
          : { message };
        return (await service<{ signature: string }>("/sign", body)).signature;
      }
      case "eth_sendTransaction": {
        const tx = (params[0] ?? {}) as Record<string, unknown>;
        mine(tx.from);
        sameChain(tx.chainId, chainId);
        if (typeof tx.to !== "string" || !/^0x[0-9a-fA-F]{40}$/.test(tx.to))
          throw new RpcError(
            -32602,
            "The e-mail wallet sends to an address only (no contract creation).",
          );
        const rows: [string, string][] = [
          ["Network", `Chain ${chainId}`],
          ["To", String(tx.to ?? "")],
          ["Value", `${ether(tx.value)} ETH`],
        ];
        const data = String(tx.data ?? tx.input ?? "");
        if (
          !(await confirmStep(
            "Confirm transaction",
            rows,
            data && data !== "0x" ? data : "",
          ))
        )
          throw new RpcError(4001, "User rejected the request.");
        return (
          await service<{ hash: string }>("/send", {
            transaction: { ...tx, chainId: `0x${chainId.toString(16)}` },
          })
        ).hash;
      }
      case "eth_signTypedData_v4": {
        const [address, raw] = params as [string, unknown];
        mine(address);
        let typed: {
          domain?: {
            name?: string;
            chainId?: unknown;
            verifyingContract?: string;
          };
          primaryType?: string;
          message?: unknown;
        };
        try {
          typed =
            typeof raw === "string" ? JSON.parse(raw) : (raw as typeof typed);
        } catch {
          throw new RpcError(-32602, "The typed data is not JSON.");
        }
        if (!typed || typeof typed !== "object" || !typed.primaryType)
          throw new RpcError(-32602, "The typed data names no primary type.");
        if (typed.domain?.chainId === undefined)
          throw new RpcError(
            4100,
            `The e-mail wallet signs typed data for chain ${chainId} only.`,
          );
        sameChain(typed.domain.chainId, chainId);
        const rows: [string, string][] = [
          ["Network", `Chain ${chainId}`],
          ["App", String(typed.domain?.name ?? "-")],
          ["Contract", String(typed.domain?.verifyingContract ?? "-")],
          ["Type", typed.primaryType],
        ];
        if (
          !(await confirmStep(
            "Signature request",
            rows,
            JSON.stringify(typed.message, null, 2),
          ))
        )
          throw new RpcError(4001, "User rejected the request.");
        return (
          await service<{ signature: string }>("/signTypedData", {
            typedData: typed,
          })
        ).signature;
      }
      default:
        throw new RpcError(
          4200,
          `The e-mail wallet does not support ${method}.`,
        );
    }
  }

  const provider: Eip1193Provider = {
    request: ({ method, params }) =>
      handle(
        method,
        Array.isArray(params) ? params : params === undefined ? [] : [params],
      ),
    on(event, listener) {
      if (!walletListeners.has(event)) walletListeners.set(event, new Set());
      walletListeners.get(event)!.add(listener);
    },
    removeListener(event, listener) {
      walletListeners.get(event)?.delete(listener);
    },
  };

  // What a page's dapp code would call: the browser suites ask the e-mail wallet for what no screen
  // of the client asks yet (a typed-data signature) through it. Devnet builds only, as the kit is.
  if (typeof window !== "undefined")
    (
      window as unknown as {
        __quorlinLoginKit?: Pick<Eip1193Provider, "request">;
      }
    ).__quorlinLoginKit = { request: provider.request };

  return {
    configure(nextConfig, nextEvents) {
      config = nextConfig;
      events = nextEvents;
      if (returned) {
        const user = returned;
        returned = null;
        events.onAuthSuccess(user);
      }
    },
    async restore() {
      await finishRedirect().catch((e) =>
        console.warn("wallet-login kit: the sign-in did not come back", e),
      );
      const saved = sessionStorage.getItem(SESSION_KEY);
      if (!saved || current) return;
      try {
        setUser(toUser(await post("/session", { token: saved })), saved);
      } catch {
        setUser(null);
      }
    },
    provider,
    user: () => current,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    openSignIn,
    openProfile,
    async upgrade() {
      if (!current) throw new Error("Sign in with your e-mail first.");
      setUser(toUser(await post("/upgrade", { token })), token);
    },
    logout,
    deleteAccount,
    close,
    walletKeyOf,
  };
}
