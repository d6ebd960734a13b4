// The devnet firewall's challenge script, loaded by the page from the address it sets at start-up.
// It publishes AwsWafCaptcha.renderCaptcha(container, { apiKey, onSuccess, onError }): the
// challenge is drawn into the container, a right answer sets the "aws-waf-token" cookie of the
// page and hands the token to onSuccess; a service it cannot reach goes to onError.
(() => {
  const service = new URL('.', document.currentScript.src).href;
  const STYLE_ID = 'waf-challenge-style';
  const STYLE = `
.waf-challenge { display: grid; gap: 10px; font: inherit; color: inherit; }
.waf-challenge-question { margin: 0; font-weight: 600; }
.waf-challenge-row { display: flex; gap: 8px; }
.waf-challenge-input { flex: 1; min-width: 0; padding: 8px 10px; border-radius: 6px; border: 1px solid #5b5b6b; background: #14141c; color: #f2f2f5; font: inherit; }
.waf-challenge-input:focus-visible, .waf-challenge-button:focus-visible { outline: 2px solid #7aa7ff; outline-offset: 2px; }
.waf-challenge-button { padding: 8px 16px; border-radius: 6px; border: 0; background: #e9e9ef; color: #101018; font: inherit; font-weight: 600; cursor: pointer; }
.waf-challenge-button:disabled { opacity: 0.6; cursor: default; }
.waf-challenge-error { margin: 0; min-height: 1.3em; color: #ff8a8a; }
`;

  function addStyle() {
    if (document.getElementById(STYLE_ID)) return;
    const style = document.createElement('style');
    style.id = STYLE_ID;
    style.textContent = STYLE;
    document.head.appendChild(style);
  }

  async function post(path, body) {
    const response = await fetch(service + path, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify(body ?? {}),
      credentials: 'omit',
    });
    return { ok: response.ok, status: response.status, body: await response.json().catch(() => ({})) };
  }

  function renderCaptcha(container, options = {}) {
    addStyle();
    const form = document.createElement('form');
    form.className = 'waf-challenge';
    form.setAttribute('data-testid', 'waf-challenge');
    const question = document.createElement('p');
    question.className = 'waf-challenge-question';
    question.id = `waf-challenge-question-${Math.random().toString(36).slice(2)}`;
    const row = document.createElement('div');
    row.className = 'waf-challenge-row';
    const input = document.createElement('input');
    input.className = 'waf-challenge-input';
    input.inputMode = 'numeric';
    input.autocomplete = 'off';
    input.required = true;
    input.setAttribute('aria-labelledby', question.id);
    input.setAttribute('data-testid', 'waf-challenge-answer');
    const button = document.createElement('button');
    button.type = 'submit';
    button.className = 'waf-challenge-button';
    button.textContent = 'Verify';
    const error = document.createElement('p');
    error.className = 'waf-challenge-error';
    error.setAttribute('role', 'alert');
    row.append(input, button);
    form.append(question, row, error);
    container.replaceChildren(form);

    let challengeId = null;
    const fail = (message, cause) => {
      error.textContent = message;
      options.onError?.(cause ?? new Error(message));
    };
    async function next() {
      challengeId = null;
      button.disabled = true;
      question.textContent = 'Loading the check…';
      try {
        const { ok, body } = await post('challenges');
        if (!ok || typeof body.id !== 'string') throw new Error('the challenge service gave no challenge');
        challengeId = body.id;
        question.textContent = body.question;
        input.value = '';
        button.disabled = false;
        input.focus();
      } catch (cause) {
        question.textContent = 'The check could not be loaded.';
        fail('The challenge service did not answer.', cause);
      }
    }
    form.addEventListener('submit', async (event) => {
      event.preventDefault();
      if (!challengeId) return;
      button.disabled = true;
      try {
        const { ok, body } = await post('verify', { id: challengeId, answer: input.value });
        if (!ok || typeof body.token !== 'string') {
          error.textContent = 'That was not right. Here is another one.';
          await next();
          return;
        }
        document.cookie = `aws-waf-token=${body.token}; path=/; max-age=86400; samesite=strict`;
        error.textContent = '';
        options.onSuccess?.(body.token);
      } catch (cause) {
        button.disabled = false;
        fail('The challenge service did not answer.', cause);
      }
    });
    void next();
  }

  window.AwsWafCaptcha = { renderCaptcha };
})();
