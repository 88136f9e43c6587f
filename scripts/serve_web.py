#!/usr/bin/env python3
"""Serves the browser build as a web host should: serve_web.py DIR [PORT] (on 127.0.0.1 only).

A file with a .gz sibling (the build makes them) goes out gzipped to a browser that takes gzip,
with the original's Content-Type, Content-Encoding and Vary; every file is revalidated on each
visit (Cache-Control: no-cache), which the service worker's update check relies on.
"""
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript'}

    gzipped = False

    def send_head(self):
        self.gzipped = False
        return super().send_head()

    # The .gz sibling stands in for the file where the browser takes gzip; the rest (304s,
    # lengths, dates) is the plain server's.
    def translate_path(self, path):
        local = super().translate_path(path)
        if os.path.isfile(local + '.gz') and 'gzip' in self.headers.get('Accept-Encoding', ''):
            self.gzipped = True
            return local + '.gz'
        return local

    def guess_type(self, path):
        return super().guess_type(path[:-3] if self.gzipped else path)

    def end_headers(self):
        if self.gzipped:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


class QuietPageHandler(PageHandler):
    def log_message(self, *args):
        pass


def server(directory, port=0, handler=PageHandler):
    return http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(handler, directory=directory))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    page = server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8080)
    try:
        page.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
