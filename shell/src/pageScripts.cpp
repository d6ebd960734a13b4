/*
 * Produces the JavaScript that runs in admitted pages before their own scripts. The bridge script
 * publishes a frozen host object on the window; the link and notification scripts reach the host
 * through its invoke function, looked up at the time of use, so the bridge has to be installed
 * before either of them acts.
 */
#include "pageScripts.h"

#include <nlohmann/json.hpp>

namespace quorlin {

// Both inserted values are dumped as JSON, which quotes and escapes them into string literals. The
// script takes the native sender off the window at once, so later scripts find neither it nor the
// key, which stays in the closure. Missing arguments are sent as {}, and an empty answer resolves
// to null. The first channel serialises as {"__channel":1}, the id by which _deliver later finds
// its callback; unknown ids are ignored.
std::string bridgeScript(std::string_view callKey) {
    return R"JS((() => {
  const sender = )JS" +
           nlohmann::json(kBridgeSender).dump() + R"JS(;
  const send = window[sender];
  delete window[sender];
  if (typeof send !== 'function') return;
  const key = )JS" +
           nlohmann::json(callKey).dump() + R"JS(;
  const post = (call) =>
    new Promise((resolve, reject) => send(call.key, call.cmd, call.args, resolve, reject));
  const channels = new Map();
  const listeners = new Map();
  let nextChannel = 1;
  // Rejections carry the host's text itself, not an Error around it.
  const plain = (e) => (e instanceof Error ? e.message : e);
  const invoke = (cmd, args) =>
    post({ key, cmd: String(cmd), args: JSON.stringify(args === undefined ? {} : args) }).then(
      (answer) => (answer === undefined || answer === null ? null : JSON.parse(answer)),
      (e) => { throw plain(e); });
  const channel = (onMessage) => {
    const id = nextChannel++;
    channels.set(id, onMessage);
    return Object.freeze({ __channel: id, toJSON: () => ({ __channel: id }) });
  };
  const listen = (event, fn) => {
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event).add(fn);
    return () => listeners.get(event).delete(fn);
  };
  const deliver = (id, message) => { const fn = channels.get(id); if (fn) fn(message); };
  const emit = (event, payload) => {
    for (const fn of listeners.get(event) || []) fn({ event, payload });
  };
  Object.defineProperty(window, '__QUORLIN_HOST__', {
    value: Object.freeze({ invoke, channel, listen, _deliver: deliver, _emit: emit }),
    enumerable: false, configurable: false, writable: false,
  });
})();)JS";
}

// Hands clicks on "_blank" links with one of four schemes to the shell plugin; a "mailto:" link
// qualifies, a "file:" one does not. preventDefault then stops the view from asking for a new
// window as well. The script can run before the body exists, so installation waits for
// DOMContentLoaded if the document is still loading.
std::string linkClickScript() {
    return R"JS((() => {
  const opens = (href) => ['http://', 'https://', 'mailto:', 'tel:'].some((p) => href.startsWith(p));
  const install = () => {
    const body = document.body;
    if (!body) return;
    body.addEventListener('click', (event) => {
      // The page opened it itself (the front end's external links do): one click, one address.
      if (event.defaultPrevented) return;
      let node = event.target;
      while (node && !(node instanceof Element)) node = node.parentNode;
      const link = node ? node.closest('a') : null;
      if (!link) return;
      const href = typeof link.href === 'string' ? link.href : '';
      if (href !== '' && opens(href) && link.target === '_blank') {
        window.__QUORLIN_HOST__.invoke('plugin:shell|open', { path: href });
        event.preventDefault();
      }
    });
  };
  if (document.readyState === 'complete' || document.readyState === 'interactive') install();
  else document.addEventListener('DOMContentLoaded', install, true);
})();)JS";
}

// Replaces the page's Notification with one that calls the notification plugin. The permission
// reads 'default' while the installing script runs, then a microtask turns it to 'denied' unless
// it is already 'granted'. A later request updates it: an answer of 'prompt' is stored as
// 'default', though the caller's promise still yields 'prompt'. The options object passed in is
// itself given the title and frozen, not a copy.
std::string notificationScript() {
    return R"JS((() => {
  const invoke = (cmd, args) => window.__QUORLIN_HOST__.invoke(cmd, args);
  let permission = 'default';
  function Notification(title, options) {
    const record = options || {};
    record.title = title;
    Object.freeze(record);
    invoke('plugin:notification|notify', { options: record });
  }
  Notification.requestPermission = () =>
    invoke('plugin:notification|request_permission').then((answer) => {
      permission = answer === 'prompt' || answer === 'prompt-with-rationale' ? 'default' : answer;
      return answer;
    });
  Object.defineProperty(Notification, 'permission', {
    enumerable: true,
    get: () => permission,
    set: () => { throw new Error('Readonly property'); },
  });
  Object.defineProperty(window, 'Notification', { value: Notification, writable: true, configurable: true });
  // This platform never asks the host for the start state.
  Promise.resolve().then(() => { if (permission !== 'granted') permission = 'denied'; });
})();)JS";
}

}  // namespace quorlin
