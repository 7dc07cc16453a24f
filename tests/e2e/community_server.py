#!/usr/bin/env python3
"""A stand-in for the community site on 127.0.0.1 for the end-to-end test.

    community_server.py PORT_FILE PATCH_FILE [PORT]

Listens on PORT (0: a free one), writes the port to PORT_FILE and logs each
request target on stdout. "/community" is a page whose whole upper part is a
download link; "/getfile.php" answers with the patch file.
"""
import http.server
import sys

port_file, patch_file = sys.argv[1], sys.argv[2]
port = int(sys.argv[3]) if len(sys.argv) > 3 else 0

PAGE = b"""<!DOCTYPE html>
<html><head><title>Community</title>
<style>
 body { margin: 0; background: #f4f1ea; font-family: sans-serif; }
 a.patch { display: block; height: 70vh; background: #d80a2e; color: white;
           font-size: 48px; text-align: center; padding-top: 20vh; box-sizing: border-box; }
</style></head>
<body><a class="patch" href="/getfile.php?name=E2E%20Blues&amp;id=7">Download E2E Blues</a>
<p>Fixture community page</p></body></html>
"""


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print("GET " + self.path, flush=True)
        path = self.path.split("?")[0]
        if path == "/community":
            self.answer(200, "text/html", PAGE)
        elif path == "/getfile.php":
            with open(patch_file, "rb") as f:
                self.answer(200, "application/octet-stream", f.read())
        else:
            self.answer(404, "text/plain", b"not found")

    def answer(self, status, kind, body):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", port), Handler)
with open(port_file, "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
