#!/usr/bin/env python3
"""A stand-in for the issue tracker on 127.0.0.1, for end-to-end tests only.

   issue_tracker_stub.py PORT_FILE REQUESTS_FILE [STATUS]

Listens on a free loopback port, writes the port number to PORT_FILE, and
answers every request with STATUS (default 201) and a small JSON body. Each
request is appended to REQUESTS_FILE as one JSON line with its method, path,
headers and body."""
import json
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer

port_file, requests_file = sys.argv[1], sys.argv[2]
status = int(sys.argv[3]) if len(sys.argv) > 3 else 201


class Handler(BaseHTTPRequestHandler):
    def _record_and_answer(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace")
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


server = HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
