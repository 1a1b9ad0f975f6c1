#!/usr/bin/env python3
"""Loopback HTTP server for tests: prints its port, answers canned bodies by path, counts hits.

Paths: /unix (unixtime JSON), /filetime, /text (unixtime as text), /malformed, /missing (404),
/hang (accepts, never answers), /count/<path> (hits so far). Exits when stdin closes.
"""
import http.server
import json
import sys
import threading
import time

HITS = {}
BODIES = {
    "/unix": (200, json.dumps({"unixtime": 1600000000})),
    "/filetime": (200, json.dumps({"currentFileTime": 132444720000000000})),
    "/text": (200, json.dumps({"unixtime": "soon"})),
    "/malformed": (200, "{not json"),
    "/missing": (404, "not here"),
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/count/"):
            body = str(HITS.get(self.path[len("/count"):], 0))
            return self.reply(200, body)
        HITS[self.path] = HITS.get(self.path, 0) + 1
        if self.path == "/hang":
            time.sleep(30)
            return
        status, body = BODIES.get(self.path, (404, ""))
        self.reply(status, body)

    def reply(self, status, body):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
