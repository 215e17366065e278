#!/usr/bin/env python3
"""Lists the program's mutable globals and fails on any that is not process-wide by design.

State that belongs to one run of the pages (records, folder, language, model, what a page
remembers) lives in a Session; the few variables that are facts of the whole process (signal
handler state, the folder lock table, the test fault seam, the installed translator, ...) are
named in scripts/process_wide.txt, each with the reason it cannot live in a session.

The check reads the compiled libraries, not the sources, so nothing can hide from it: every
object in a writable data section (.data, .bss, thread-local, writable with relocations) is a
global, whether it is extern, static, in an anonymous namespace or a function's static.
Constants (named kXxx) that the compiler placed in a writable section are not state. Qt's
generated meta-object data and the compiler's own symbols are left out.

    python3 scripts/check_globals.py [--objdump TOOL] [--list] LIBRARY...

Exit 0 when every global is listed in process_wide.txt, 1 otherwise (each unlisted one is
printed with its library member). --list prints every global with its reason.
"""
import argparse
import os
import re
import subprocess
import sys

WRITABLE = re.compile(r"^\.(bss|data|tbss|tdata)(\.|$)")
READ_ONLY = re.compile(r"^\.data\.rel\.ro")
# Compiler, runtime, sanitizer, Qt's inline statics and moc output: not the program's state.
GENERATED = re.compile(
    r"(^DW\.ref\.|^\.|guard variable|staticMetaObject|qt_meta_|qt_incomplete_metaTypeArray|"
    r"__gxx_personality|^_ZGV|typeinfo|vtable|^QtPrivate::|^QMetaType|__odr_asan|^__asan|^__ubsan|^__sancov)"
)
CONSTANT = re.compile(r"(^|::)k[A-Z][A-Za-z0-9_]*$")
ALLOWLIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "process_wide.txt")


def plain_name(name):
    """The name without parameter lists, template arguments and anonymous namespaces:
    "(anonymous namespace)::readTime<2ul>(SetDocObject&, ...)::hm" -> "readTime::hm"."""
    name = name.replace("(anonymous namespace)::", "").replace("[abi:cxx11]", "")
    name = name.replace("operator()", "operator_call")
    out, depth = [], 0
    for c in name:
        if c in "<(":
            depth += 1
        elif c in ">)":
            depth -= 1
        elif depth == 0:
            out.append(c)
    return re.sub(r"\s*const$", "", "".join(out)).replace(" const::", "::").strip()


def read_allowlist(path):
    """name -> reason; a line is 'NAME  # reason' (names as objdump -C prints them)."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            name, _, reason = line.partition("#")
            entries[name.strip()] = reason.strip()
    return entries


def globals_of(objdump, library):
    """(member, demangled name) of every mutable global in library."""
    out = subprocess.run([objdump, "-t", "-C", library], check=True, capture_output=True,
                         text=True).stdout
    member = ""
    found = []
    for line in out.splitlines():
        if line.endswith(":") and "file format" in line:
            member = line.split(":")[0]
            continue
        # 0000000000000000 l     O .bss	0000000000000008 (anonymous namespace)::s_x
        m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ (?:\.hidden )?(.*)$", line)
        if not m or "O" not in m.group(1):
            continue
        section, name = m.group(2), m.group(3).strip()
        if not WRITABLE.match(section) or READ_ONLY.match(section):
            continue
        if GENERATED.search(name) or CONSTANT.search(name):
            continue
        name = plain_name(name)
        if name.startswith("std::"):  # the C++ library's own
            continue
        found.append((os.path.basename(member) or os.path.basename(library), name))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", default="objdump")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("libraries", nargs="+")
    args = parser.parse_args()

    allowed = read_allowlist(ALLOWLIST)
    seen = {}
    for library in args.libraries:
        for member, name in globals_of(args.objdump, library):
            seen.setdefault(name, member)

    unlisted = sorted(n for n in seen if n not in allowed)
    if args.list:
        for name in sorted(seen):
            print(f"{name}  ({seen[name]}): {allowed.get(name, 'NOT LISTED')}")
    for name in unlisted:
        print(f"globals: {name} ({seen[name]}) is mutable state outside the session; move it into "
              f"the Session, or name it with its reason in scripts/process_wide.txt")
    if unlisted:
        return 1
    print(f"globals: {len(seen)} process-wide variables, each listed with its reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
