#!/usr/bin/env python3
"""Serves a packed content folder over HTTP on 127.0.0.1 for scripted runs of the game.

  content_server.py FOLDER --port-file FILE [--rate BYTES_PER_SECOND]
                           [--fail-first N] [--fail-bundles N]

The chosen port is written to FILE once the server listens. --rate sends files slowly (so a
run can watch its download); --fail-first answers the first N requests with 503 (the
catalogue cannot be read); --fail-bundles answers the first N requests for anything but the
catalogue with 503 (the download fails). Only files inside FOLDER are served.
"""
import argparse
import http.server
import os
import sys
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--rate", type=int, default=0)
    parser.add_argument("--fail-first", type=int, default=0)
    parser.add_argument("--fail-bundles", type=int, default=0)
    args = parser.parse_args()
    root = os.path.realpath(args.folder)
    lock = threading.Lock()
    budget = {"first": args.fail_first, "bundles": args.fail_bundles}

    def take(kind):
        with lock:
            if budget[kind] > 0:
                budget[kind] -= 1
                return True
            return False

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, fmt, *values):
            sys.stderr.write("content_server: " + (fmt % values) + "\n")

        def do_GET(self):
            name = self.path.split("?", 1)[0].lstrip("/")
            if take("first") or (name != "catalogue.json" and take("bundles")):
                self.send_error(503, "failing on purpose")
                return
            path = os.path.realpath(os.path.join(root, name))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            chunk = 16384
            for start in range(0, len(data), chunk):
                try:
                    self.wfile.write(data[start:start + chunk])
                    self.wfile.flush()
                except (BrokenPipeError, ConnectionResetError):
                    return
                if args.rate > 0:
                    time.sleep(chunk / args.rate)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(args.port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".part", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
