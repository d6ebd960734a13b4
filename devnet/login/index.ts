// The devnet wallet-login kit: stands where the hosted wallet-login kit sits in a release build.
// Its sign-in widget offers an e-mail section (a one-time code from the login service, then the
// embedded wallet the service keeps for that e-mail) beside the browser wallets it discovers
// (EIP-6963); its profile panel shows the signed-in wallet. The embedded wallet is an EIP-1193
// provider whose signatures the service makes: the key never reaches the page.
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
  /** The chain the embedded wallet reports. */
  chainId: number;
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
  /** Closes whichever of the kit's dialogs is open. */
  close(): void;
  /** The kit's key of a browser wallet, from its discovery name. */
  walletKeyOf(rdns: string): string;
}

export const NEWEST_EMBEDDED_KIND = "embedded-v2";
const SESSION_KEY = "quorlin-devnet-login-session";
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

const CSS = `
.dlk-backdrop{position:fixed;inset:0;background:rgba(6,6,12,.5);z-index:60;display:flex;align-items:center;justify-content:center;font-family:inherit}
.dlk-modal{background:#121219;color:#F3F3F3;border:1px solid #2B2B30;border-radius:8px;width:min(400px,calc(100vw - 24px));max-height:calc(100vh - 24px);overflow:auto;padding:20px;box-sizing:border-box;display:flex;flex-direction:column;gap:14px}
.dlk-head{display:flex;align-items:center;justify-content:space-between;gap:8px}
.dlk-title{font-size:16px;font-weight:600;margin:0}
.dlk-close{background:#1F1F24;color:#B4B4B6;border:1px solid #2B2B30;border-radius:4px;width:28px;height:28px;cursor:pointer;font-size:16px;line-height:1}
.dlk-close:hover,.dlk-wallet:hover,.dlk-secondary:hover{background:#2B2B30}
.dlk-field{display:flex;flex-direction:column;gap:6px;font-size:12px;color:#B4B4B6}
.dlk-input{background:#19191E;color:#F3F3F3;border:1px solid #3F3F46;border-radius:4px;padding:0 10px;height:38px;box-sizing:border-box;font:inherit;font-size:14px}
.dlk-input:focus,.dlk-close:focus-visible,.dlk-primary:focus-visible,.dlk-secondary:focus-visible,.dlk-wallet:focus-visible{outline:none;border-color:#5E85FF;box-shadow:0 0 0 1px #5E85FF}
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
  let open: { root: HTMLElement; restoreFocus: Element | null } | null = null;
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
    const { root, restoreFocus } = open;
    open = null;
    root.remove();
    if (restoreFocus instanceof HTMLElement) restoreFocus.focus();
  }

  function show(root: HTMLElement, focus: string) {
    close();
    injectStyle();
    open = { root, restoreFocus: document.activeElement };
    document.body.appendChild(root);
    root.addEventListener("click", (event) => {
      if (event.target === root) close();
    });
    root.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.stopPropagation();
        close();
      }
      // Focus stays inside the dialog.
      if (event.key === "Tab") {
        const focusable = [
          ...root.querySelectorAll<HTMLElement>("button:not(:disabled), input"),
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
<button type="button" class="dlk-secondary" data-testid="login-kit-profile-logout">Log out</button>`,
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
    show(root, ".dlk-close");
  }

  async function logout() {
    const old = token;
    setUser(null);
    if (old) await post("/logout", { token: old }).catch(() => {});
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
        if (
          !current ||
          typeof address !== "string" ||
          address.toLowerCase() !== current.address.toLowerCase()
        )
          throw new RpcError(
            4100,
            "The requested account has not been authorized by the user.",
          );
        const body = /^0x([0-9a-fA-F]{2})*$/.test(message)
          ? { raw: message }
          : { message };
        try {
          return (
            await post<{ signature: string }>("/sign", { token, ...body })
          ).signature;
        } catch (e) {
          if ((e as { status?: number }).status === 401) setUser(null);
          throw new RpcError(4100, (e as Error).message);
        }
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

  return {
    configure(nextConfig, nextEvents) {
      config = nextConfig;
      events = nextEvents;
    },
    async restore() {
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
    close,
    walletKeyOf,
  };
}
