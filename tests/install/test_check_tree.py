"""The installed-tree checks pass on the staged install and catch each kind of
fault they are there for: every sabotaged copy fails with the check named.

$VANTOR_STAGE is a tree installed with `cmake --install` (DESTDIR) under
/usr, $VANTOR_APP_ID its application identifier (CTest sets both)."""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import check_tree

STAGE = os.environ.get('VANTOR_STAGE', '')
APP_ID = os.environ.get('VANTOR_APP_ID', '')


def share(root, *parts):
    return os.path.join(root, 'usr', 'share', *parts)


def icon(root, size):
    return share(root, 'icons', 'hicolor', f'{size}x{size}', 'apps', APP_ID + '.png')


def desktop_file(root):
    return share(root, 'applications', APP_ID + '.desktop')


def metainfo(root):
    return share(root, 'metainfo', APP_ID + '.metainfo.xml')


def replace_in(path, pattern, new):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    changed = re.sub(pattern, new, text, flags=re.DOTALL)
    assert changed != text, f'{pattern!r} not in {path}'
    with open(path, 'w', encoding='utf-8') as f:
        f.write(changed)


def manual_page(root):
    return share(root, 'man', 'man1', 'vantor.1.gz')


def write_manual_page(root, text):
    with gzip.open(manual_page(root), 'wt') as f:
        f.write(text)


def drop_manual_section(root, name):
    with gzip.open(manual_page(root), 'rt') as f:
        text = f.read()
    changed = re.sub(rf'^\.SH "?{name}"?\n.*?(?=^\.SH|\Z)', '', text, flags=re.DOTALL | re.MULTILINE)
    assert changed != text, f'no section {name}'
    write_manual_page(root, changed)


# A stand-in for the program, built with the flags given: it runs the real
# one, kept beside it as vantor.real, so that every other check still sees
# Vantor. Its array makes the stack protector guard main, and the copy into it
# at a length known only at run time is a call fortifying checks.
STAND_IN = r'''
#include <cstdio>
#include <unistd.h>
int main(int, char** argv)
{
    char real[4096];
    std::snprintf(real, sizeof real, "%s.real", argv[0]);
    execv(real, argv);
    return 127;
}
'''
HARDENED = ['-O2', '-D_FORTIFY_SOURCE=2', '-fstack-protector-strong', '-fPIE', '-pie',
            '-Wl,-z,relro', '-Wl,-z,now']
# Each hardening property, and the flags that build the stand-in without it.
UNHARDENED = {
    'PIE': ['-fno-pie', '-no-pie'],
    'RELRO': ['-Wl,-z,norelro'],
    'BIND_NOW': ['-Wl,-z,lazy'],
    'stack protector': ['-fno-stack-protector'],
    'fortified calls': ['-U_FORTIFY_SOURCE'],
}


def stand_in(*flags):
    def install(root):
        binary = os.path.join(root, 'usr', 'bin', 'vantor')
        os.rename(binary, binary + '.real')
        subprocess.run([os.environ.get('CXX', 'c++'), '-x', 'c++', '-', '-o', binary, *HARDENED, *flags],
                       input=STAND_IN, text=True, check=True)
    return install


# (name, what to break, the checks that must fail, a word the first one's
# message must hold)
SABOTAGE = [
    *((f'a program without {name}', stand_in(*flags), ['hardening'], f'built without: {name}')
      for name, flags in UNHARDENED.items()),
    ('a missing icon size', lambda root: os.remove(icon(root, 48)), ['icons'], '48x48'),
    ('an icon of the wrong size', lambda root: shutil.copyfile(icon(root, 32), icon(root, 64)),
     ['icons'], '32x32 pixels'),
    ('a desktop entry naming a missing icon',
     lambda root: replace_in(desktop_file(root), f'Icon={re.escape(APP_ID)}', 'Icon=no-such-icon'),
     ['desktop entry', 'icons'], 'Icon=no-such-icon'),
    ('a desktop entry that does not validate',
     lambda root: replace_in(desktop_file(root), 'Type=Application', 'Type=Program'),
     ['desktop entry'], 'desktop-file-validate'),
    ('a desktop entry offering to open files',
     lambda root: replace_in(desktop_file(root), 'Terminal=false', 'Terminal=false\nMimeType=text/plain;'),
     ['desktop entry'], 'MimeType'),
    ('metainfo without a summary',
     lambda root: replace_in(metainfo(root), r'<summary>.*?</summary>', ''),
     ['AppStream metainfo'], 'appstreamcli'),
    ('metainfo of another version',
     lambda root: replace_in(metainfo(root), '<release version="', '<release version="0.'),
     ['AppStream metainfo'], 'vantor --version'),
    ('a manual page with a mistyped request',
     lambda root: write_manual_page(root, '.TH VANTOR 1\n.SH NAME\nvantor\n.BOGUS\n'),
     ['manual page'], 'man --warnings'),
    ('metainfo with a tag the validator does not know',
     lambda root: replace_in(metainfo(root), r'<(/?)provides>', r'<\1provide>'),
     ['AppStream metainfo'], 'unknown-tag'),
    ('a manual page without its files', lambda root: drop_manual_section(root, 'FILES'),
     ['manual page'], "['FILES']"),
    ('a manual page missing an option',
     lambda root: write_manual_page(root, '.TH VANTOR 1\n.SH NAME\nvantor \\- a program\n'),
     ['manual page'], '--version'),
    ('no copyright file',
     lambda root: os.remove(share(root, 'doc', 'vantor', 'copyright')), ['copyright file'], 'missing'),
]


class CheckTreeTest(unittest.TestCase):

    def setUp(self):
        self.assertTrue(STAGE and APP_ID, 'set VANTOR_STAGE and VANTOR_APP_ID')

    def staged_copy(self):
        root = tempfile.mkdtemp(prefix='vantor-tree-')
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        shutil.copytree(STAGE, root, dirs_exist_ok=True, symlinks=True)
        return root

    def test_the_staged_install_passes(self):
        self.assertEqual(check_tree.check(STAGE, '/usr', APP_ID), [])

    def test_a_hardened_stand_in_passes(self):
        # So that each unhardened one fails for the flag it lacks alone.
        root = self.staged_copy()
        stand_in()(root)
        self.assertEqual(check_tree.check(root, '/usr', APP_ID), [])

    def test_each_fault_fails_its_check(self):
        for name, sabotage, checks, word in SABOTAGE:
            with self.subTest(name):
                root = self.staged_copy()
                sabotage(root)
                failures = dict(check_tree.check(root, '/usr', APP_ID))
                self.assertEqual(list(failures), checks)
                self.assertIn(word, failures[checks[0]])


if __name__ == '__main__':
    unittest.main()
