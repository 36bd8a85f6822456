#!/usr/bin/env python3
"""scripts/windows/source_entries.py on apt configurations laid out in scratch folders: the
deb-src entries it derives from a machine's binary entries, in both formats.

    source_entries_check.py PATH/TO/source_entries.py
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]
OS_RELEASE = 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_ID="12"\nVERSION_CODENAME=bookworm\n'

DEB822_MAIN = """Types: deb
# a mirror's snapshot, noted
URIs: http://mirror.test/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.test/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"""
MAIN_SOURCES = """Types: deb-src
URIs: http://mirror.test/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://mirror.test/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"""

CASES = [
    # (name, {file: text}, expected output)
    ("deb822 entries", {"sources.list.d/debian.sources": DEB822_MAIN}, MAIN_SOURCES),
    (
        "one-line entries, a commented deb-src is no entry",
        {
            "sources.list": "deb [arch=amd64 signed-by=/etc/apt/keyrings/k.gpg] http://m.test/debian bookworm main contrib\n"
            "# deb-src http://m.test/debian bookworm main contrib\n"
            "deb http://m.test/other nodistro main  # another release's\n"
        },
        "Types: deb-src\nURIs: http://m.test/debian\nSuites: bookworm\nComponents: main contrib\n"
        "Signed-By: /etc/apt/keyrings/k.gpg",
    ),
    (
        "an active deb-src entry is kept, in either format",
        {
            "sources.list.d/debian.sources": DEB822_MAIN,
            "sources.list.d/src.list": "deb-src http://mirror.test/debian bookworm main\n"
            "deb-src http://mirror.test/debian bookworm-updates main\n",
            "sources.list.d/security.sources": "Types: deb-src\nURIs: http://mirror.test/debian-security/\n"
            "Suites: bookworm-security\nComponents: main\n",
        },
        "",
    ),
    (
        "a disabled entry is no entry",
        {
            "sources.list.d/debian.sources": DEB822_MAIN.replace("Types: deb\n", "Types: deb\nEnabled: no\n", 1),
            "sources.list.d/src.sources": "Enabled: no\nTypes: deb-src\nURIs: http://mirror.test/debian-security\n"
            "Suites: bookworm-security\nComponents: main\n",
        },
        MAIN_SOURCES[MAIN_SOURCES.index("Types: deb-src\nURIs: http://mirror.test/debian-security") :],
    ),
    (
        "an embedded key goes along",
        {
            "sources.list.d/k.sources": "Types: deb\nURIs: http://k.test/debian\nSuites: bookworm\nComponents: main\n"
            "Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEZ\n -----END PGP PUBLIC KEY BLOCK-----\n"
        },
        "Types: deb-src\nURIs: http://k.test/debian\nSuites: bookworm\nComponents: main\nSigned-By:\n"
        " -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEZ\n -----END PGP PUBLIC KEY BLOCK-----",
    ),
]

failures = 0
for name, files, expected in CASES:
    with tempfile.TemporaryDirectory() as apt:
        os.makedirs(os.path.join(apt, "sources.list.d"))
        for path, text in files.items():
            with open(os.path.join(apt, path), "w", encoding="utf-8") as f:
                f.write(text)
        release = os.path.join(apt, "os-release")
        with open(release, "w", encoding="utf-8") as f:
            f.write(OS_RELEASE)
        got = subprocess.run([sys.executable, SCRIPT, apt, release], capture_output=True, text=True, check=True).stdout
        if got.strip() != expected.strip():
            failures += 1
            print(f"FAIL: {name}\n--- expected:\n{expected}\n--- got:\n{got}")

with tempfile.TemporaryDirectory() as apt:
    release = os.path.join(apt, "os-release")
    with open(release, "w", encoding="utf-8") as f:
        f.write('NAME="Debian GNU/Linux"\n')
    run = subprocess.run([sys.executable, SCRIPT, apt, release], capture_output=True, text=True)
    if run.returncode == 0 or "VERSION_CODENAME" not in run.stderr:
        failures += 1
        print(f"FAIL: a release without a code name is refused, saying so\n{run.stderr}")

print(f"{len(CASES) + 1 - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
