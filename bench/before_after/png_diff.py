#!/usr/bin/env python3
"""Where two 8-bit PNGs of the same size differ.

    png_diff.py A.png B.png [X0 Y0 X1 Y1]

Prints "same", or the box of the differing pixels (x0 y0 x1 y1, inclusive).
With a box given, exit status 0 when every differing pixel lies inside it
(or none differs), 1 otherwise; without one, 0 only when the pictures agree.
"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat = 8, b''
    while pos < len(data):
        (n,) = struct.unpack('>I', data[pos:pos + 4])
        kind, chunk = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', chunk[:10])
            assert depth == 8 and colour in (0, 2, 3, 6), path
            bpp = {0: 1, 2: 3, 3: 1, 6: 4}[colour]
        elif kind == b'IDAT':
            idat += chunk
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, p = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def main():
    wa, ha, ba, ra = pixels(sys.argv[1])
    wb, hb, bb, rb = pixels(sys.argv[2])
    if (wa, ha, ba) != (wb, hb, bb):
        print(f'sizes differ: {wa}x{ha} / {wb}x{hb}')
        return 1
    xs, ys = [], []
    for y, (x_row, y_row) in enumerate(zip(ra, rb)):
        if x_row != y_row:
            for x in range(wa):
                if x_row[x * ba:(x + 1) * ba] != y_row[x * ba:(x + 1) * ba]:
                    xs.append(x)
                    ys.append(y)
    if not xs:
        print('same')
        return 0
    box = (min(xs), min(ys), max(xs), max(ys))
    print('differ in %d %d %d %d' % box)
    if len(sys.argv) == 7:
        x0, y0, x1, y1 = map(int, sys.argv[3:7])
        return 0 if x0 <= box[0] and y0 <= box[1] and box[2] <= x1 and box[3] <= y1 else 1
    return 1


if __name__ == '__main__':
    sys.exit(main())
