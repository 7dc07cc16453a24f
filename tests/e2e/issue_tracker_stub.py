#!/usr/bin/env python3
"""A stand-in for the issue tracker on 127.0.0.1, for end-to-end tests only.

   issue_tracker_stub.py PORT_FILE REQUESTS_FILE [STATUS | hang-first]

Listens on a free loopback port, writes the port number to PORT_FILE, and
answers every request with STATUS (default 201) and a small JSON body. Each
request is appended to REQUESTS_FILE as one JSON line with its method, path,
headers and body. With "hang-first" the first request is never answered (it
goes to REQUESTS_FILE.hung instead, and the connection stays open until the
client gives up); later ones get 201."""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

port_file, requests_file = sys.argv[1], sys.argv[2]
mode = sys.argv[3] if len(sys.argv) > 3 else "201"
hang_first = mode == "hang-first"
status = 201 if hang_first else int(mode)
hung = []


class Handler(BaseHTTPRequestHandler):
    def _record_and_answer(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace")
        if hang_first and not hung:
            hung.append(self.path)
            with open(requests_file + ".hung", "a", encoding="utf-8") as out:
                out.write(json.dumps({"method": self.command, "path": self.path, "body": body}) + "\n")
            # Never answered: read until the client closes the connection.
            try:
                while self.rfile.read(1):
                    pass
            except OSError:
                pass
            return
        with open(requests_file, "a", encoding="utf-8") as out:
            out.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": {k.lower(): v for k, v in self.headers.items()},
                                  "body": body}) + "\n")
        answer = json.dumps({"number": 1, "title": "stub"}).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    do_POST = _record_and_answer
    do_GET = _record_and_answer

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
