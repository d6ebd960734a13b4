#!/usr/bin/env python3
"""first_byte.py URL -- COMMAND...: starts COMMAND, asks URL for / every millisecond until the
first byte of an answer arrives, prints the milliseconds from the start to that byte, and ends
the command (and its process group). The poll is a bare socket, so the figure is the server's
and not a client's start-up."""
import os
import signal
import socket
import subprocess
import sys
import time
from urllib.parse import urlsplit


def main():
    url = urlsplit(sys.argv[1])
    command = sys.argv[sys.argv.index("--") + 1:]
    request = f"GET {url.path or '/'} HTTP/1.1\r\nHost: {url.netloc}\r\nConnection: close\r\n\r\n".encode()
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        while time.monotonic() - start < 30:
            if child.poll() is not None:
                sys.exit(f"first_byte: {command[0]} ended with {child.returncode}")
            try:
                with socket.create_connection((url.hostname, url.port), timeout=1) as s:
                    s.sendall(request)
                    if s.recv(1):
                        print(f"{(time.monotonic() - start) * 1000:.1f}")
                        return
            except OSError:
                pass
            time.sleep(0.001)
        sys.exit("first_byte: no answer in 30 s")
    finally:
        try:
            os.killpg(child.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(child.pid, signal.SIGKILL)
            child.wait()


main()
