"""Which picture each installed size of the application icon shows: the one
drawn for that size, or a smaller one scaled by a whole factor, never a
picture enlarged where a better one exists (the 48-pixel icon was the
16-pixel picture tripled). Reads the PNG files of the staged tree.

$VANTOR_STAGE is a tree installed under /usr, $VANTOR_APP_ID its
application identifier (CTest sets both)."""

import os
import struct
import unittest
import zlib

STAGE = os.environ.get('VANTOR_STAGE', '')
APP_ID = os.environ.get('VANTOR_APP_ID', '')

# Installed size: the size of the picture it is drawn from.
DRAWN_FROM = {16: 16, 32: 32, 48: 48, 64: 32, 128: 32, 256: 32}


def read_rgba(path):
    """The rows of an 8-bit RGBA PNG whose rows are unfiltered, as the art
    script writes them: [[(r, g, b, a)]]."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if (depth, colour) != (8, 6):
                raise AssertionError(f'{path}: not 8-bit RGBA')
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        if line[0] != 0:
            raise AssertionError(f'{path}: row {y} is filtered')
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return rows


def block_factor(rows):
    """The largest k for which the picture is made of k x k squares of one colour."""
    size = len(rows)
    for k in range(size, 0, -1):
        if size % k == 0 and all(rows[y][x] == rows[y - y % k][x - x % k]
                                 for y in range(size) for x in range(size)):
            return k
    return 1


class IconArtTest(unittest.TestCase):

    def test_each_size_shows_the_picture_drawn_for_it(self):
        self.assertTrue(STAGE and APP_ID, 'set VANTOR_STAGE and VANTOR_APP_ID')
        for size, source in DRAWN_FROM.items():
            with self.subTest(size=size):
                path = os.path.join(STAGE, 'usr', 'share', 'icons', 'hicolor', f'{size}x{size}', 'apps',
                                    APP_ID + '.png')
                rows = read_rgba(path)
                self.assertEqual(len(rows), size)
                self.assertEqual(size // block_factor(rows), source)


if __name__ == '__main__':
    unittest.main()
