#!/usr/bin/env python3
"""A hostile update server for the launcher's tests.

Listens on 127.0.0.1 only, on a port the system picks, and prints that port as its first line.
Each request reads the route table again from the JSON file named on the command line, so a test
changes the server's behaviour by rewriting that file. A route (by path, query ignored) is:

  {"status": 200, "body_file": "/path", "body": "text", "length": true,
   "drip_ms": 500,      # send the body one byte at a time, this many ms apart
   "stall": true,       # send the headers, then nothing
   "location": "/other" # answer a redirect (status 302 unless given) to this place
  }

Unknown paths answer 404. Every request is appended to "<table>.log" (one path per line). The
server ends by itself after --lifetime seconds (default 120), when its standard input closes, or
on SIGTERM.
"""

import json
import os
import signal
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TABLE = sys.argv[1]
LIFETIME = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0
STOP = threading.Event()


def routes():
    try:
        with open(TABLE, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 5

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(TABLE + ".log", "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        route = routes().get(self.path.split("?", 1)[0])
        if route is None:
            self.answer(404, b"Not Found\n")
            return
        if "location" in route:
            status = route.get("status", 302)
            self.send_response(status if 300 <= status < 400 else 302)
            self.send_header("Location", route["location"])
            self.send_header("Content-Length", "0")
            self.send_header("Connection", "close")
            self.end_headers()
            return
        body = route.get("body", "").encode("latin-1")
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                body = f.read()
        self.answer(route.get("status", 200), body, route.get("length", True),
                    route.get("drip_ms", 0), route.get("stall", False))

    def answer(self, status, body, length=True, drip_ms=0, stall=False):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Connection", "close")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        try:
            if stall:
                STOP.wait(30)
            elif drip_ms:
                for i in range(len(body)):
                    if STOP.wait(drip_ms / 1000.0):
                        return
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
            else:
                self.wfile.write(body)
        except OSError:
            pass  # the client gave up


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)

    def stop(*_):
        STOP.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    threading.Timer(LIFETIME, stop).start()

    def watch_stdin():
        sys.stdin.read()
        stop()

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever()
    os._exit(0)


if __name__ == "__main__":
    main()
