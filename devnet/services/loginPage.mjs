// The login service's own sign-in page, where the kit sends a phone in redirect mode. Static text:
// what the page needs (e-mail, where to go back) it reads from its own address, which the service
// checked before serving it, so nothing outside is written into the markup.

const STYLE = `
*{box-sizing:border-box}
body{margin:0;min-height:100vh;background:#06060C;color:#F3F3F3;font:14px/1.4 Inter,system-ui,sans-serif;display:flex;align-items:center;justify-content:center;padding:12px}
main{background:#121219;border:1px solid #2B2B30;border-radius:8px;width:min(400px,100%);padding:20px;display:flex;flex-direction:column;gap:14px}
h1{font-size:16px;font-weight:600;margin:0}
form{display:flex;flex-direction:column;gap:10px}
label{display:flex;flex-direction:column;gap:6px;font-size:12px;color:#B4B4B6}
input{background:#19191E;color:#F3F3F3;border:1px solid #3F3F46;border-radius:4px;padding:0 10px;height:38px;font:inherit}
input:focus,button:focus-visible,a:focus-visible{outline:none;border-color:#5E85FF;box-shadow:0 0 0 1px #5E85FF}
button{background:linear-gradient(180deg,#5A80F6 0%,#5171D4 100%);color:#fff;border:0;border-radius:4px;height:32px;font:inherit;font-size:12px;cursor:pointer}
button:disabled{opacity:.5;cursor:default}
a{color:#B4B4B6;font-size:12px;text-align:center;border:1px solid transparent;border-radius:4px;padding:4px}
p{margin:0;font-size:12px;color:#B4B4B6}
[role=alert]{color:#ff6b6b;font-size:11px;min-height:16px}
[hidden]{display:none !important}
`;

// Runs in the page: the e-mail step, the code step, then back to the kit's page with a one-time code.
const SCRIPT = `
const q = new URLSearchParams(location.search);
const redirect = { uri: q.get('redirect_uri'), state: q.get('state'), challenge: q.get('code_challenge') };
const $ = (id) => document.getElementById(id);
const error = $('error');
$('email').value = q.get('email') || '';
$('back').href = redirect.uri;
let flowId = '';
async function post(path, body) {
  const r = await fetch(path, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
  const answer = await r.json().catch(() => ({}));
  if (!r.ok) throw Object.assign(new Error(answer.error || 'the login service answered ' + r.status), { status: r.status });
  return answer;
}
async function step(form, run) {
  const button = form.querySelector('button');
  error.textContent = '';
  button.disabled = true;
  try { await run(); } catch (e) { error.textContent = e.message; } finally { button.disabled = false; }
}
$('email-step').addEventListener('submit', (event) => {
  event.preventDefault();
  step(event.target, async () => {
    ({ flowId } = await post('email', { environmentId: q.get('environmentId'), email: $('email').value, redirect }));
    $('email-step').hidden = true;
    $('code-step').hidden = false;
    $('sent').textContent = 'Enter the 6-digit code sent to ' + $('email').value.trim() + '.';
    $('code').focus();
  });
});
$('code-step').addEventListener('submit', (event) => {
  event.preventDefault();
  step(event.target, async () => {
    try {
      const { location: back } = await post('verify', { flowId, code: $('code').value });
      location.replace(back);
    } catch (e) {
      if (e.status === 410) { $('code-step').hidden = true; $('email-step').hidden = false; }
      throw e;
    }
  });
});
$('email').focus();
`;

export function authorizePage(nonce) {
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Log in</title>
<style nonce="${nonce}">${STYLE}</style>
</head>
<body>
<main data-testid="login-hosted">
  <h1>Log in with your e-mail</h1>
  <form id="email-step" novalidate>
    <label>E-mail<input id="email" type="email" autocomplete="email" data-testid="login-hosted-email"></label>
    <button type="submit" data-testid="login-hosted-continue">Continue</button>
  </form>
  <form id="code-step" novalidate hidden>
    <p id="sent" data-testid="login-hosted-code-sent"></p>
    <label>Code<input id="code" inputmode="numeric" autocomplete="one-time-code" maxlength="6" data-testid="login-hosted-code"></label>
    <button type="submit" data-testid="login-hosted-verify">Verify</button>
  </form>
  <p id="error" role="alert" data-testid="login-hosted-error"></p>
  <a id="back" data-testid="login-hosted-back">Back without signing in</a>
</main>
<script nonce="${nonce}">${SCRIPT}</script>
</body>
</html>
`;
}
