#!/usr/bin/env python3
"""Prints the deb-src entries (deb822) that this machine's apt lacks for its own release.

    source_entries.py [APT_DIR [OS_RELEASE]]      (default: /etc/apt /etc/os-release)

Each is derived from one of the machine's binary entries for its release (the suite named by
VERSION_CODENAME in os-release, and that suite's -updates, -security... suites): the same URIs,
components and key, so the source packages come from the archive that the binary ones came
from. A binary entry that already has an active deb-src entry (same URI and suite) is left out;
nothing printed means nothing is missing. Both formats are read: one-line sources.list files and
deb822 .sources files; commented lines and entries with "Enabled: no" are not entries.
"""
import os
import re
import sys


def one_line_entries(path):
    """The entries of a one-line sources.list file, as dicts of deb822 fields."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            options = {}
            match = re.match(r"^(\S+)\s+\[([^\]]*)\]\s+(.*)$", line)
            if match:
                kind, option_text, rest = match.groups()
                for option in option_text.split():
                    name, _, value = option.partition("=")
                    options[name.lower()] = value
            else:
                kind, _, rest = line.partition(" ")
            words = rest.split()
            if kind not in ("deb", "deb-src") or len(words) < 2:
                continue
            entry = {"types": [kind], "uris": [words[0]], "suites": [words[1]], "components": words[2:]}
            if "signed-by" in options:
                entry["signed-by"] = options["signed-by"]
            entries.append(entry)
    return entries


def deb822_entries(path):
    """The entries of a deb822 .sources file; Signed-By may be a path or an embedded key."""
    entries = []
    with open(path, encoding="utf-8") as f:
        stanzas = re.split(r"\n\s*\n", f.read())
    for stanza in stanzas:
        fields = {}
        name = None
        for line in stanza.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.strip()
                continue
            name, sep, value = line.partition(":")
            if not sep:
                name = None
                continue
            name = name.strip().lower()
            fields[name] = value.strip()
        if not fields.get("types") or fields.get("enabled", "yes").lower() == "no":
            continue
        entry = {key: fields.get(key, "").split() for key in ("types", "uris", "suites", "components")}
        if fields.get("signed-by"):
            entry["signed-by"] = fields["signed-by"]
        entries.append(entry)
    return entries


def machine_entries(apt_dir):
    entries = []
    paths = []
    if os.path.isfile(os.path.join(apt_dir, "sources.list")):
        paths.append(os.path.join(apt_dir, "sources.list"))
    parts = os.path.join(apt_dir, "sources.list.d")
    if os.path.isdir(parts):
        paths += [os.path.join(parts, name) for name in sorted(os.listdir(parts))]
    for path in paths:
        if path.endswith(".list"):
            entries += one_line_entries(path)
        elif path.endswith(".sources"):
            entries += deb822_entries(path)
    return entries


def codename(os_release):
    with open(os_release, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.strip().partition("=")
            if name == "VERSION_CODENAME":
                return value.strip("\"'")
    return ""


def missing_source_entries(apt_dir, os_release):
    release = codename(os_release)
    if not release:
        sys.exit(f"{os_release} names no VERSION_CODENAME: the release's suite is unknown")
    entries = machine_entries(apt_dir)
    have = {(uri.rstrip("/"), suite) for e in entries if "deb-src" in e["types"] for uri in e["uris"] for suite in e["suites"]}
    stanzas = []
    for e in entries:
        if "deb" not in e["types"]:
            continue
        suites = [s for s in e["suites"] if s == release or s.startswith(release + "-")]
        uris = [u for u in e["uris"] if any((u.rstrip("/"), s) not in have for s in suites)]
        if not suites or not uris:
            continue
        lines = ["Types: deb-src", "URIs: " + " ".join(uris), "Suites: " + " ".join(suites)]
        lines.append("Components: " + " ".join(e["components"]))
        if "signed-by" in e:
            key_lines = e["signed-by"].splitlines()
            lines.append(("Signed-By: " + key_lines[0]).rstrip())
            lines += [" " + line for line in key_lines[1:]]
        stanzas.append("\n".join(lines))
    return stanzas


def main():
    apt_dir = sys.argv[1] if len(sys.argv) > 1 else "/etc/apt"
    os_release = sys.argv[2] if len(sys.argv) > 2 else "/etc/os-release"
    stanzas = missing_source_entries(apt_dir, os_release)
    if stanzas:
        print("\n\n".join(stanzas))


if __name__ == "__main__":
    main()
