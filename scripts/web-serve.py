#!/usr/bin/env python3
"""Serves a built page as a static host should: the .br or .gz made beside a file when the
browser accepts it, and each file with its type. The file names carry no build number, so
the browser checks each one again before it uses its cached copy (the service worker keeps
the files of one build together for play without a network).
    scripts/web-serve.py <folder> <port>"""
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.data': 'application/octet-stream', '.js': 'text/javascript',
         '.html': 'text/html; charset=utf-8', '.webmanifest': 'application/manifest+json',
         '.svg': 'image/svg+xml', '.png': 'image/png'}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(404, 'not found')
            return None
        accepted = [e.strip().split(';')[0] for e in self.headers.get('Accept-Encoding', '').split(',')]
        encoding, body = None, path
        for name, suffix in (('br', '.br'), ('gzip', '.gz')):
            if name in accepted and os.path.isfile(path + suffix):
                encoding, body = name, path + suffix
                break
        f = open(body, 'rb')
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        self.send_header('Content-Length', str(size))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print(f'serving {folder} on http://127.0.0.1:{port}/ (Ctrl+C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
