#!/usr/bin/env python3
"""Collects what a fixture page reports: each POST body becomes one line of
DIR/reports.jsonl; GET /count?kind=K counts them. Plain HTTP on 127.0.0.1, any origin may post. Writes its
port to DIR/report-port; ends when stdin closes or after 600 s."""
import http.server, os, sys, threading

folder = sys.argv[1]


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
