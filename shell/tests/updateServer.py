#!/usr/bin/env python3
"""HTTPS test server of the update flow, on 127.0.0.1 only.

Serves files from ROOT. Paths with a leading mode:
  /status/<code>         that status, empty body
  /nolength/<file>       the file without Content-Length (closed to end it)
  /truncated/<file>      announces the whole file, sends half, closes
Every request's path and headers are appended to ROOT/requests.jsonl.
Writes its port to ROOT/port, then serves until stdin closes or 600 s pass.
"""
import http.server, json, os, ssl, sys, threading

root, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(root, "requests.jsonl"), "a") as log:
            log.write(json.dumps({"path": self.path, "headers": dict(self.headers)}) + "\n")
        parts = self.path.lstrip("/").split("/", 1)
        mode = parts[0] if len(parts) == 2 and parts[0] in ("status", "nolength", "truncated") else ""
        rest = parts[1] if mode else self.path.lstrip("/")
        if mode == "status":
            self.send_response(int(rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        try:
            with open(os.path.join(root, rest), "rb") as f:
                body = f.read()
        except OSError:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        if mode == "nolength":
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "truncated":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(root, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(root, "port.tmp"), os.path.join(root, "port"))
threading.Thread(target=server.serve_forever, daemon=True).start()
threading.Timer(600, lambda: os._exit(0)).start()
sys.stdin.read()
os._exit(0)
