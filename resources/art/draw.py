#!/usr/bin/env python3
"""Turns the text pictures in this folder into the program's bitmap and icons.

    python3 draw.py            writes toolbar128.bmp, toolbar128@2x.bmp,
                               icon128.ico, icon129.ico here
    python3 draw.py DIR        writes them into DIR instead
    python3 draw.py --check    exits 1 unless the committed files match the text
    python3 draw.py --hicolor DIR NAME
                               writes the application icon for the desktop:
                               DIR/<n>x<n>/apps/NAME.png for each size n in
                               HICOLOR_SIZES

The build embeds the committed bitmap and icons and never draws them, so after
editing a picture run this script and commit the text and the binaries
together; `--check` (or writing into a temporary folder and comparing with
`cmp`) shows that they agree byte for byte. The desktop icons are not
committed: the build draws them with `--hicolor`. Standard library only.

Picture files: `#` starts a comment line, blank lines are skipped, and
`= name` opens a section whose rows follow, one character per pixel as
legend.txt says. The toolbar's eight sections stand side by side in order,
16x15 each in toolbar128.txt and 32x30 each in toolbar128@2x.txt, its
drawing for screens of twice the density. Each icon file holds a section per
size it is drawn at (ICON_IMAGES); its larger images are those pictures
scaled by a whole factor, pixel by pixel. The application icon's text also
holds the 48-pixel picture the desktop's icon sizes take (HICOLOR_SIZES).
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TRANSPARENT = '-'

TOOLBAR_IMAGES = ['new', 'open', 'save', 'cut', 'copy', 'paste', 'print', 'about']
# Output file: (text source, size of each image).
TOOLBARS = {
    'toolbar128.bmp': ('toolbar128.txt', (16, 15)),
    'toolbar128@2x.bmp': ('toolbar128@2x.txt', (32, 30)),
}
# Each icon's images, largest first as the directory lists them: (size, the
# section drawn, the whole factor it is scaled by). The application icon's 30
# pixels are the about box's 20 dialog units at the usual font, so it shows
# there unscaled, and twice that on a screen of twice the density.
ICON_IMAGES = {
    'icon128': [(64, 32, 2), (60, 30, 2), (32, 32, 1), (30, 30, 1), (16, 16, 1)],
    'icon129': [(32, 32, 1), (16, 16, 1)],
}

# The desktop's sizes of the application icon, each the picture drawn for it
# or the largest whose pixels fit it a whole number of times, scaled pixel by
# pixel: smoothing a picture to another size would blur it. 48 has its own
# picture; 64, 128 and 256 are multiples of 32 but not of 48.
HICOLOR_SIZES = {16: (16, 1), 32: (32, 1), 48: (48, 1), 64: (32, 2), 128: (32, 4), 256: (32, 8)}
APPLICATION_ICON = 'icon128'


def read_legend(path):
    """Returns ({char: index}, [(r, g, b)] * 16) from legend.txt."""
    indices = {}
    palette = [None] * 16
    with open(path, encoding='ascii') as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            fields = line.split()
            if fields[0] == TRANSPARENT:
                continue
            char, index = fields[0], int(fields[1])
            indices[char] = index
            palette[index] = tuple(int(v) for v in fields[2:5])
    if len(indices) != 16 or None in palette:
        raise SystemExit(f'{path}: the legend must name all 16 colours')
    return indices, palette


def read_sections(path):
    """Returns [(name, [row, ...])] in file order."""
    sections = []
    with open(path, encoding='ascii') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            if line.startswith('='):
                sections.append((line[1:].strip(), []))
            elif not sections:
                raise SystemExit(f'{path}:{number}: a row before any "= name" line')
            else:
                sections[-1][1].append(line)
    return sections


def check_size(path, name, rows, width, height):
    if len(rows) != height or any(len(row) != width for row in rows):
        sizes = sorted({len(row) for row in rows})
        raise SystemExit(f'{path}: section "{name}" must be {width}x{height}, '
                         f'has {len(rows)} rows of widths {sizes}')


def to_indices(path, rows, indices, allow_transparent):
    """Maps rows of characters to rows of (palette index, transparent)."""
    out = []
    for row in rows:
        line = []
        for char in row:
            if char == TRANSPARENT and allow_transparent:
                line.append((0, True))
            elif char in indices:
                line.append((indices[char], False))
            else:
                raise SystemExit(f'{path}: "{char}" is not in the legend')
        out.append(line)
    return out


def enlarge(pixels, factor):
    """Every pixel a factor x factor square."""
    return [[p for p in row for _ in range(factor)] for row in pixels for _ in range(factor)]


def pack_4bpp(pixels):
    """Bottom-up rows, two pixels a byte (left one in the high nibble), each row
    padded to a multiple of 4 bytes."""
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for x in range(0, len(row), 2):
            high = row[x][0]
            low = row[x + 1][0] if x + 1 < len(row) else 0
            line.append(high << 4 | low)
        line.extend(b'\0' * (-len(line) % 4))
        data += line
    return bytes(data)


def pack_mask(pixels):
    """The AND mask: 1 bit a pixel, set where transparent, bottom-up rows
    padded to a multiple of 4 bytes."""
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray((len(row) + 7) // 8)
        for x, (_, transparent) in enumerate(row):
            if transparent:
                line[x // 8] |= 0x80 >> (x % 8)
        line.extend(b'\0' * (-len(line) % 4))
        data += line
    return bytes(data)


def pack_palette(palette):
    return b''.join(struct.pack('<4B', b, g, r, 0) for r, g, b in palette)


def info_header(width, height, image_size):
    # BITMAPINFOHEADER: 4 bits a pixel, uncompressed, all 16 colours used.
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0,
                       image_size, 0, 0, 16, 0)


def make_bmp(pixels, palette):
    width, height = len(pixels[0]), len(pixels)
    bits = pack_4bpp(pixels)
    header = info_header(width, height, len(bits)) + pack_palette(palette)
    offset = 14 + len(header)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
    return file_header + header + bits


def make_ico(images, palette):
    """images: [pixels] each square; XOR bitmap then AND mask, as icons keep them."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for pixels in images:
        size = len(pixels)
        xor, mask = pack_4bpp(pixels), pack_mask(pixels)
        # The header's height counts both the XOR bitmap and the mask.
        blob = info_header(size, 2 * size, len(xor) + len(mask)) \
            + pack_palette(palette) + xor + mask
        entries.append(struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4,
                                   len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack('<HHH', 0, 1, len(images)) + b''.join(entries) + b''.join(blobs)


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data \
        + struct.pack('>I', zlib.crc32(kind + data))


def make_png(pixels, palette):
    """pixels as 8-bit RGBA; transparent pixels are clear."""
    rows = []
    for row in pixels:
        line = bytearray(b'\0')  # filter type: none
        for index, transparent in row:
            line += bytes((0, 0, 0, 0)) if transparent else bytes(palette[index]) + b'\xff'
        rows.append(bytes(line))
    size = len(pixels)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header)
            + png_chunk(b'IDAT', zlib.compress(b''.join(rows), 9))
            + png_chunk(b'IEND', b''))


def build_hicolor(name):
    """{relative path: PNG bytes} of the application icon at every desktop size."""
    indices, palette = read_legend(os.path.join(HERE, 'legend.txt'))
    path = os.path.join(HERE, APPLICATION_ICON + '.txt')
    sections = dict(read_sections(path))
    outputs = {}
    for size, (source, factor) in HICOLOR_SIZES.items():
        rows = sections[str(source)]
        check_size(path, str(source), rows, source, source)
        pixels = to_indices(path, rows, indices, True)
        outputs[os.path.join(f'{size}x{size}', 'apps', name + '.png')] = \
            make_png(enlarge(pixels, factor), palette)
    return outputs


def write_all(folder, outputs):
    for name, data in outputs.items():
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, 'wb') as f:
            f.write(data)


def build_toolbar(source, size, indices, palette):
    path = os.path.join(HERE, source)
    sections = read_sections(path)
    names = [name for name, _ in sections]
    if names != TOOLBAR_IMAGES:
        raise SystemExit(f'{path}: sections must be {TOOLBAR_IMAGES}, are {names}')
    width, height = size
    for name, rows in sections:
        check_size(path, name, rows, width, height)
    strip = [''.join(rows[y] for _, rows in sections) for y in range(height)]
    return make_bmp(to_indices(path, strip, indices, False), palette)


def build_icon(name, indices, palette):
    path = os.path.join(HERE, name + '.txt')
    listed = read_sections(path)
    sections = dict(listed)
    sources = {source for _, source, _ in ICON_IMAGES[name]}
    if name == APPLICATION_ICON:
        sources |= {source for source, _ in HICOLOR_SIZES.values()}
    drawn = sorted(sources)
    if sorted(int(name) for name, _ in listed) != drawn:
        raise SystemExit(f'{path}: needs exactly the sections {drawn}')
    images = []
    for _, source, factor in ICON_IMAGES[name]:
        rows = sections[str(source)]
        check_size(path, str(source), rows, source, source)
        images.append(enlarge(to_indices(path, rows, indices, True), factor))
    return make_ico(images, palette)


def build_all():
    indices, palette = read_legend(os.path.join(HERE, 'legend.txt'))
    outputs = {name: build_toolbar(source, size, indices, palette)
               for name, (source, size) in TOOLBARS.items()}
    for name in ICON_IMAGES:
        outputs[name + '.ico'] = build_icon(name, indices, palette)
    return outputs


def main(argv):
    if argv[1:2] == ['--hicolor']:
        if len(argv) != 4:
            raise SystemExit('usage: draw.py --hicolor DIR NAME')
        write_all(argv[2], build_hicolor(argv[3]))
        return 0
    outputs = build_all()
    if argv[1:] == ['--check']:
        stale = []
        for name, data in outputs.items():
            try:
                with open(os.path.join(HERE, name), 'rb') as f:
                    if f.read() != data:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        for name in stale:
            print(f'{name} does not match its text source', file=sys.stderr)
        return 1 if stale else 0
    write_all(argv[1] if len(argv) > 1 else HERE, outputs)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
