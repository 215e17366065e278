#!/usr/bin/env python3
"""Checks that includes between the program's folders run one way, down the layers:

    app/                          start-up, main window, navigator
    camsetup/ wireless/ sendset/  the pages (and their Qt-free logic)
    ui/ res/                      the page kit, the artwork
    session/                      the state one run works on
    fields/ setfile/ catalogue/ base/   the Qt-free core

with setdoc/ and cli/ over the Qt-free parts, and app/ over setdoc/ too (the main window's
templates and deployment record). Every #include "folder/..." of a source file is
checked against the table below; tests/, bench/ and fuzz/ may include anything. A folder with
sources that the table does not know fails too, so a new folder takes its place in the table.

    python3 scripts/check_layers.py [SOURCE_DIR]     (exit 0: every include runs down; 1: not)
"""
import os
import re
import sys

CORE = ("session", "fields", "setfile", "catalogue", "base")

# Folder -> the folders its files may include (besides its own).
ALLOWED = {
    "base": (),
    "catalogue": ("base",),
    "setfile": ("catalogue", "base"),
    "fields": ("setfile", "catalogue", "base"),
    "session": ("setfile", "catalogue", "base"),
    "res": ("base",),
    "ui": ("res",) + CORE,
    "camsetup": ("ui", "res") + CORE,
    "wireless": ("ui", "res") + CORE,
    "sendset": ("wireless", "ui", "res") + CORE,
    "app": ("setdoc", "camsetup", "wireless", "sendset", "ui", "res") + CORE,
    "setdoc": ("camsetup", "wireless", "sendset") + CORE,
    "cli": ("setdoc", "camsetup", "wireless", "sendset") + CORE,
}
# Folders whose files may include any folder.
UNCHECKED = {"tests", "bench", "fuzz"}
# Folders without program sources.
NOT_SOURCES = {"build", "cmake", "docs", "packaging", "scripts"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".h.in", ".cpp.in", ".rc", ".rc.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def source_files(root):
    """(folder, path relative to root) of every source file below root's checked folders."""
    for top in sorted(os.listdir(root)):
        folder = os.path.join(root, top)
        if not os.path.isdir(folder) or top.startswith(".") or top.startswith("build"):
            continue
        if top in UNCHECKED or top in NOT_SOURCES:
            continue
        for here, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield top, os.path.relpath(os.path.join(here, name), root)


def included_folder(root, path, target, folders):
    """The top folder an include names, or None when it names none of the project's folders."""
    if target.startswith("."):
        resolved = os.path.normpath(os.path.join(os.path.dirname(path), target))
        top = resolved.split(os.sep)[0]
        return top if top in folders and os.sep in resolved else None
    top = target.split("/")[0]
    return top if "/" in target and top in folders else None


def check(root):
    folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
    problems = []
    unknown = set()
    checked = 0
    for folder, path in source_files(root):
        if folder not in ALLOWED:
            unknown.add(folder)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                to = included_folder(root, path, m.group(1), folders)
                if to is None:
                    continue
                checked += 1
                if to == folder or to in ALLOWED[folder]:
                    continue
                below = " ".join(f"{d}/" for d in ALLOWED[folder]) or "nothing else"
                problems.append(f"{path.replace(os.sep, '/')}:{number}: {folder}/ may not include {to}/ "
                                f"(\"{m.group(1)}\"); {folder}/ may include {below}")
    for folder in sorted(unknown):
        problems.append(f"{folder}/: a folder of sources with no place in the layers "
                        f"(add its row to ALLOWED in scripts/check_layers.py)")
    return problems, checked


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems, checked = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} include(s) against the layers")
        return 1
    print(f"layers: all {checked} includes of a folder's header keep to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
