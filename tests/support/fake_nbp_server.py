#!/usr/bin/env python3
"""A stand-in for the central bank's web API, for the tests: serves recorded
answers from a folder on 127.0.0.1, on a free port it prints as its first line.

A request for /api/exchangerates/tables/A/2024-01-02/2024-01-03/ is answered
from the file "exchangerates_tables_A_2024-01-02_2024-01-03" in the folder:
with ".json" at once, with ".slow" after 30 seconds, with ".trickle" one byte a
second, with ".endless" a body that never ends (its file's bytes over and over,
until the client goes), with ".chunked" the same endless body in the chunks of
HTTP/1.1 ("Transfer-Encoding: chunked", no stated length), and
"404 Not Found - Brak danych" when none exists.
Every request path is appended to "requests.log" in the folder; for a body
without end, the path and the bytes sent before the client went away to
"sent.log".
"""
import http.server
import os
import sys
import time

folder = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write(path + "\n")
        name = "_".join(part for part in path.split("/") if part and part != "api")
        base = os.path.join(folder, name)
        if os.path.exists(base + ".chunked"):
            self.send_chunked(base + ".chunked")
            return
        if os.path.exists(base + ".endless"):
            self.send_endless(base + ".endless")
            return
        if os.path.exists(base + ".trickle"):
            self.send_trickled(base + ".trickle")
            return
        if os.path.exists(base + ".slow"):
            time.sleep(30)
            base += ".slow"
        elif os.path.exists(base + ".json"):
            base += ".json"
        else:
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write("404 NotFound - Not Found - Brak danych".encode("utf-8"))
            return
        with open(base, "rb") as answer:
            body = answer.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_head(self, length=None):
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()

    def send_trickled(self, path):
        with open(path, "rb") as answer:
            body = answer.read()
        self.send_head(len(body))
        try:
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(1)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_endless(self, path):
        with open(path, "rb") as answer:
            chunk = answer.read() or b" "
        chunk = chunk * max(1, 65536 // len(chunk))
        self.send_head()
        sent = 0
        try:
            while True:
                self.wfile.write(chunk)
                sent += len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.log_sent(sent)

    def send_chunked(self, path):
        with open(path, "rb") as answer:
            chunk = answer.read() or b" "
        chunk = chunk * max(1, 65536 // len(chunk))
        frame = b"%x\r\n" % len(chunk) + chunk + b"\r\n"
        self.protocol_version = "HTTP/1.1"
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        sent = 0
        try:
            while True:
                self.wfile.write(frame)
                sent += len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True
        self.log_sent(sent)

    def log_sent(self, sent):
        with open(os.path.join(folder, "sent.log"), "a", encoding="utf-8") as log:
            log.write("%s %d\n" % (self.path.split("?", 1)[0], sent))

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
