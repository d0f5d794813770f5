#!/usr/bin/env python3
"""Checks an installed Vantor tree the way the desktop will read it.

    python3 check_tree.py ROOT PREFIX ID

ROOT is the DESTDIR the tree was installed into ("/" for the system), PREFIX
the install prefix (/usr) and ID the application identifier, the desktop
entry's name without ".desktop". Each check prints one line, "ok" or "FAILED"
with its name and what is wrong; the status is 1 when any failed.

The checks: the program is hardened as Debian hardens its packages
(position-independent, full RELRO, a stack protector, fortified C library
calls); the desktop entry passes desktop-file-validate, names its icon by the
identifier and offers to open no file type; the icon it names exists at every
size with that many pixels; the AppStream metainfo passes `appstreamcli
validate --pedantic --no-net` without a remark and describes this version; the
manual page renders without a warning, has its sections and lists every option
`vantor --help` does; the copyright file is there.
"""

import configparser
import gzip
import os
import re
import struct
import subprocess
import sys
import zlib
from xml.etree import ElementTree

ICON_SIZES = (16, 32, 48, 64, 128, 256)

# The validator's remarks the metainfo may draw. The identifier has capitals:
# it is the desktop entry's name and the windows' application id, which docks
# and the desktop's recent list know the program by, and reverse-DNS names
# with a capitalised last part are the desktop's own convention.
ACCEPTED_APPSTREAM_REMARKS = {'cid-contains-uppercase-letter'}

# The manual page's sections, as man shows their headings.
MANUAL_SECTIONS = ('NAME', 'SYNOPSIS', 'DESCRIPTION', 'KEYS', 'EXIT STATUS', 'FILES', 'ENVIRONMENT')

# What readelf shows of each hardening property: (name, pattern), each
# pattern searched in `readelf -W -h -l -d --dyn-syms` in the C locale.
HARDENING = (
    # Loaded at a random address: an executable of type DYN marked PIE.
    ('PIE', r'^\s*Type:\s+DYN\b(?s:.*)\(FLAGS_1\)\s+Flags:[^\n]*\bPIE\b'),
    # The relocations made read-only once bound, and all bound at start.
    ('RELRO', r'^\s*GNU_RELRO\s'),
    ('BIND_NOW', r'\(FLAGS\)\s+[^\n]*\bBIND_NOW\b|\(FLAGS_1\)\s+Flags:[^\n]*\bNOW\b|\(BIND_NOW\)'),
    # A canary's check calls this when the stack was overwritten.
    ('stack protector', r'\s__stack_chk_fail(@|$)'),
    # The checked forms of the C library's calls (__memcpy_chk, __snprintf_chk).
    ('fortified calls', r'\s__\w+_chk(@|$)'),
)


class CheckFailed(Exception):
    pass


def png_size(path):
    """(width, height) of a PNG file whose chunks and image data are whole."""
    with open(path, 'rb') as f:
        data = f.read()
    if not data.startswith(b'\x89PNG\r\n\x1a\n'):
        raise CheckFailed(f'{path} is not a PNG file')
    pos, size, idat = 8, None, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length] or b'\0\0\0\0')
        if len(body) != length or zlib.crc32(kind + body) != crc:
            raise CheckFailed(f'{path}: chunk {kind!r} is damaged')
        if kind == b'IHDR':
            size = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    if size is None or not idat:
        raise CheckFailed(f'{path} has no image header or no image data')
    try:
        zlib.decompress(idat)
    except zlib.error as error:
        raise CheckFailed(f'{path}: the image data does not unpack: {error}') from None
    return size


def help_options(text):
    """The options --help lists: the words starting with "-" in the option
    column, which ends at the first gap of two spaces."""
    options = []
    for line in text.splitlines():
        if re.match(r'\s+-', line):
            column = re.split(r'\s{2,}', line.strip())[0]
            options += [word.rstrip(',') for word in column.split() if word.startswith('-')]
    return options


def missing_hardening(binary):
    """The names of the HARDENING properties `binary` lacks."""
    result = run(['readelf', '-W', '-h', '-l', '-d', '--dyn-syms', binary], env=dict(os.environ, LC_ALL='C'))
    if result.returncode != 0:
        raise CheckFailed(f'readelf {binary}: {result.stderr.strip()}')
    return [name for name, pattern in HARDENING if not re.search(pattern, result.stdout, re.MULTILINE)]


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding='utf-8') as f:
        parser.read_file(f)
    if 'Desktop Entry' not in parser:
        raise CheckFailed(f'{path} has no [Desktop Entry] group')
    return parser['Desktop Entry']


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=60, **kwargs)


class Tree:
    def __init__(self, root, prefix, app_id):
        self.root, self.app_id = root, app_id
        self.usr = os.path.join(root, prefix.lstrip('/'))
        self.share = os.path.join(self.usr, 'share')
        self.desktop_file = os.path.join(self.share, 'applications', app_id + '.desktop')
        self.binary = os.path.join(self.usr, 'bin', 'vantor')

    def existing(self, path):
        if not os.path.isfile(path):
            raise CheckFailed(f'{path} is missing')
        return path

    def program_output(self, option):
        result = run([self.binary, option], stdin=subprocess.DEVNULL)
        if result.returncode != 0:
            raise CheckFailed(f'{self.binary} {option} ended with status {result.returncode}')
        return result.stdout

    # --- The checks, each named by its docstring's first line ---------------

    def check_hardening(self):
        """hardening"""
        missing = missing_hardening(self.existing(self.binary))
        if missing:
            raise CheckFailed(f'{self.binary} is built without: {", ".join(missing)}')

    def check_desktop_entry(self):
        """desktop entry"""
        path = self.existing(self.desktop_file)
        result = run(['desktop-file-validate', path])
        complaints = [line for line in result.stdout.splitlines()
                      if re.search(r'\b(error|warning):', line)]
        if result.returncode != 0 or complaints:
            raise CheckFailed('desktop-file-validate: ' + (result.stdout + result.stderr).strip())
        entry = read_desktop_entry(path)
        if entry.get('Icon') != self.app_id:
            raise CheckFailed(f'Icon={entry.get("Icon")}, expected {self.app_id}')
        if 'MimeType' in entry:
            raise CheckFailed('MimeType is set: Vantor must not offer to open existing files')

    def check_icons(self):
        """icons"""
        entry = read_desktop_entry(self.existing(self.desktop_file))
        icon = entry.get('Icon', '')
        problems = []
        for size in ICON_SIZES:
            path = os.path.join(self.share, 'icons', 'hicolor', f'{size}x{size}', 'apps', icon + '.png')
            if not os.path.isfile(path):
                problems.append(f'{size}x{size}: {path} is missing')
                continue
            try:
                found = png_size(path)
            except CheckFailed as error:
                problems.append(f'{size}x{size}: {error}')
                continue
            if found != (size, size):
                problems.append(f'{size}x{size}: {path} is {found[0]}x{found[1]} pixels')
        if problems:
            raise CheckFailed(f'the icon "{icon}" named by the desktop entry: ' + '; '.join(problems))

    def check_metainfo(self):
        """AppStream metainfo"""
        path = self.existing(os.path.join(self.share, 'metainfo', self.app_id + '.metainfo.xml'))
        result = run(['appstreamcli', 'validate', '--pedantic', '--no-net', '--no-color', path])
        # Each remark is a line "<level>: <component>:<line>: <tag> ...".
        remarks = [line for line in result.stdout.splitlines()
                   if re.match(r'[EWIP]: ', line) and line.split()[2] not in ACCEPTED_APPSTREAM_REMARKS]
        if result.returncode != 0 or remarks:
            raise CheckFailed('appstreamcli validate --pedantic: ' + (result.stdout + result.stderr).strip())
        component = ElementTree.parse(path).getroot()
        if component.findtext('id') != self.app_id:
            raise CheckFailed(f'<id> is {component.findtext("id")!r}, expected {self.app_id!r}')
        launchable = component.findtext('launchable')
        if launchable != self.app_id + '.desktop':
            raise CheckFailed(f'<launchable> names {launchable!r}, not the desktop entry')
        release = component.find('releases/release')
        version = self.program_output('--version').split()[-1]
        if release is None or release.get('version') != version:
            raise CheckFailed(f'no release entry for version {version} (vantor --version)')

    def check_manual_page(self):
        """manual page"""
        path = self.existing(os.path.join(self.share, 'man', 'man1', 'vantor.1.gz'))
        env = dict(os.environ, MANWIDTH='80', LC_ALL='C.UTF-8')
        result = run(['man', '--warnings', '-l', path], env=env)
        if result.returncode != 0 or result.stderr.strip():
            raise CheckFailed(f'man --warnings -l: status {result.returncode}: {result.stderr.strip()}')
        page = result.stdout
        # Every option --help lists is in the page: the page is written from it.
        options = help_options(self.program_output('--help'))
        if not options:
            raise CheckFailed('vantor --help lists no options')
        missing = [option for option in options
                   if not re.search(rf'(^|\s){re.escape(option)}(?=[\s,]|$)', page, re.MULTILINE)]
        if missing:
            raise CheckFailed(f'options of vantor --help missing from the page: {missing}')
        headings = set(re.findall(r'^(\S.*?)\s*$', page, re.MULTILINE))
        missing = [section for section in MANUAL_SECTIONS if section not in headings]
        if missing:
            raise CheckFailed(f'sections missing from the page: {missing}')
        with gzip.open(path) as f:
            f.read()  # a damaged archive raises here

    def check_copyright(self):
        """copyright file"""
        path = self.existing(os.path.join(self.share, 'doc', 'vantor', 'copyright'))
        with open(path, encoding='utf-8') as f:
            text = f.read()
        if 'License: Expat' not in text or 'Permission is hereby granted' not in text:
            raise CheckFailed(f'{path} does not state the licence')

    CHECKS = (check_hardening, check_desktop_entry, check_icons, check_metainfo, check_manual_page, check_copyright)


def check(root, prefix, app_id):
    """Runs every check; returns [(name, problem)] of those that failed."""
    tree = Tree(root, prefix, app_id)
    failures = []
    for method in Tree.CHECKS:
        name = method.__doc__
        try:
            method(tree)
        except (CheckFailed, OSError, configparser.Error, ElementTree.ParseError,
                subprocess.SubprocessError) as error:
            failures.append((name, str(error)))
            print(f'FAILED {name}: {error}')
        else:
            print(f'ok     {name}')
    return failures


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    return 1 if check(*argv[1:]) else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
