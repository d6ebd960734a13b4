#!/usr/bin/env python3
"""Collects what a fixture page reports: each POST body becomes one line of
DIR/reports.jsonl; GET /count?kind=K counts them; GET /foreign.html is a page of this other origin. Plain HTTP on 127.0.0.1, any origin may post. Writes its
port to DIR/report-port; ends when stdin closes or after 600 s."""
import http.server, os, sys, threading

folder = sys.argv[1]

# A page of another loopback origin (this server's): it reports what of the
# host it can reach, as a top-level page or as a frame of a host page.
FOREIGN_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>foreign</title></head><body>
<script>
const as = new URLSearchParams(location.search).get('as');
const seen = {
  as,
  host: typeof window.__QUORLIN_HOST__,
  sender: typeof window.__QUORLIN_SEND__,
  handler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quorlinHost),
  nativeNotification: typeof Notification === 'undefined' || String(Notification).includes('[native code]'),
};
if (as === 'frame') {
  try { seen.parentHost = typeof parent.__QUORLIN_HOST__; } catch (error) { seen.parentHost = error.name; }
}
fetch('/', { method: 'POST', body: JSON.stringify({ kind: 'foreign', data: seen }) })
  .then(() => { if (as === 'frame') parent.postMessage('foreign-reported', '*'); });
</script></body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def cors(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Headers", "*")
        self.send_header("Content-Length", "0")

    def do_OPTIONS(self):
        self.send_response(204)
        self.cors()
        self.end_headers()

    def do_GET(self):
        if self.path.startswith("/foreign.html"):
            body = FOREIGN_PAGE.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        # GET /count?kind=K: how many reports of that kind arrived so far.
        kind = self.path.partition("kind=")[2]
        try:
            with open(os.path.join(folder, "reports.jsonl")) as log:
                count = sum(1 for line in log if '"kind":"%s"' % kind in line)
        except OSError:
            count = 0
        body = str(count).encode()
        self.send_response(200)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8", "replace")
        with open(os.path.join(folder, "reports.jsonl"), "a") as log:
            log.write(body.replace("\n", " ") + "\n")
        self.send_response(204)
        self.cors()
        self.end_headers()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(folder, "report-port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "report-port.tmp"), os.path.join(folder, "report-port"))
threading.Thread(target=server.serve_forever, daemon=True).start()
threading.Timer(600, lambda: os._exit(0)).start()
sys.stdin.read()
os._exit(0)
