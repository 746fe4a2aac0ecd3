#!/usr/bin/env python3
"""An RFC 3161 timestamp authority on the loopback address, for the signing test.

timestamp_server.py CONFIG PORT_FILE [MAX_REQUESTS] [LIFETIME_SECONDS]

Answers each POSTed timestamp query with `openssl ts -reply -config CONFIG`, writes the port it
listens on to PORT_FILE once it accepts connections, and ends after MAX_REQUESTS answers (10) or
LIFETIME_SECONDS (300), whichever comes first.
"""
import http.server
import subprocess
import sys
import tempfile
import threading
import os


def main():
    config, port_file = sys.argv[1], sys.argv[2]
    max_requests = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    lifetime = float(sys.argv[4]) if len(sys.argv) > 4 else 300
    answered = 0

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            nonlocal answered
            query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            with tempfile.TemporaryDirectory() as work:
                query_file = os.path.join(work, "query")
                reply_file = os.path.join(work, "reply")
                with open(query_file, "wb") as f:
                    f.write(query)
                made = subprocess.run(
                    ["openssl", "ts", "-reply", "-config", config, "-queryfile", query_file,
                     "-out", reply_file], capture_output=True)
                if made.returncode != 0:
                    sys.stderr.write(made.stderr.decode(errors="replace"))
                    self.send_error(500)
                    return
                reply = open(reply_file, "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)
            answered += 1
            if answered >= max_requests:
                threading.Thread(target=server.shutdown).start()

        def log_message(self, *args):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    timer = threading.Timer(lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    with open(port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
