#!/usr/bin/env python3
"""Readies the built page for serving: pack_page.py PAGE_DIR WORKER_SOURCE

- the icons' pixels deflated (the icon tool stores them raw): lossless, a small share of the size;
- the service worker written with the build's version, a hash of every file it keeps, so that a
  returning player's worker sees a new build and fetches it in the background;
- a .gz sibling beside every file that compresses, for a server to send where the browser
  takes gzip (scripts/serve_web.py does).
"""
import gzip
import hashlib
import os
import sys
import zlib

ICONS = ('icon-192.png', 'icon-512.png')
# What the worker keeps, the page's address itself first; the version covers every one.
KEPT = ('index.html', 'skyraid.js', 'skyraid.wasm', 'manifest.webmanifest') + ICONS
COMPRESSED = ('index.html', 'skyraid.js', 'skyraid.wasm', 'manifest.webmanifest', 'service-worker.js',
              'skyraid_bench.js', 'skyraid_bench.wasm', 'bench.html')
VERSION_MARK = '@BUILD_VERSION@'


def chunks(png):
    at = 8
    while at < len(png):
        length = int.from_bytes(png[at:at + 4], 'big')
        yield png[at + 4:at + 8], png[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return len(body).to_bytes(4, 'big') + kind + body + zlib.crc32(kind + body).to_bytes(4, 'big')


def deflate_png(path):
    with open(path, 'rb') as f:
        png = f.read()
    out, idat = png[:8], b''
    for kind, body in chunks(png):
        if kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            out += chunk(b'IDAT', zlib.compress(zlib.decompress(idat), 9)) + chunk(kind, body)
        else:
            out += chunk(kind, body)
    write_if_changed(path, out)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def main():
    page, worker_source = sys.argv[1:]
    for icon in ICONS:
        deflate_png(os.path.join(page, icon))
    version = hashlib.sha256()
    for name in KEPT:
        with open(os.path.join(page, name), 'rb') as f:
            version.update(hashlib.sha256(f.read()).digest())
    with open(worker_source) as f:
        worker = f.read()
    if VERSION_MARK not in worker:
        sys.exit(f'{worker_source} has no {VERSION_MARK} to put the version in')
    write_if_changed(os.path.join(page, 'service-worker.js'),
                     worker.replace(VERSION_MARK, version.hexdigest()[:16]).encode())
    for name in COMPRESSED:
        path = os.path.join(page, name)
        with open(path, 'rb') as f:
            # mtime 0: the same build gives the same bytes
            write_if_changed(path + '.gz', gzip.compress(f.read(), 9, mtime=0))


if __name__ == '__main__':
    main()
