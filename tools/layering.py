#!/usr/bin/env python3
"""The library layering: a library includes public headers only of libraries
it links, directly or through another; no product file includes a header
that only tests include; and a header of another inner folder is included by
its path, not its bare name (outside the folders that predate the rule).

Reads every #include "..." and #include <...> of every .cpp and .h under each
library's folders (inner folders too) and of its public header folder, and
prints each one that reaches across the link graph as
    FILE:LINE: LIB includes HEADER of OWNER
then exits 1; 0 when there is none, 2 when the build files cannot be read as
expected. The link graph and each library's folders are read from
src/CMakeLists.txt; which library owns which public header folder is the
table below, the one place to change when a folder is added.
    tools/layering.py [ROOT]   ROOT: the source tree (default: this one)
"""
import os
import re
import sys

# The public header folders (first part of the included name) and the library
# that owns each. src/include/hi holds the headers of the session, request and
# host-object libraries together: whoever links one of them may include it,
# and its headers include only what each of the three links.
HEADER_OWNERS = {
    "plat": {"kwbplat"},
    "objs": {"qavobjs"},
    "rd32w": {"qavrd32w"},
    "hi": {"qavrhm32", "qavrh", "qavhi"},
    "perf": {"qavperf"},
    "di": {"qavdi"},
    "graf": {"qavgraf"},
    "main": {"qavmain"},
    "marlock": {"qavkwbcore"},
}
# Single headers shared beyond their folder's owner: the report-node
# declaration, whose fields the Java bridge reads directly.
HEADER_FILE_OWNERS = {
    "graf/reportnode.h": {"qavgraf", "qavjni"},
}
# Headers that only tests include, and the folder whose files may include
# them too: the answers of the recording stand-ins.
TEST_ONLY_HEADERS = {"standin_answers.h"}
TEST_ONLY_HEADERS_DIR = "src/main/standins"
# The inner folders whose files still include a header of another folder of
# their library by its bare name. Every other folder, and every new one,
# includes such a header by its path from the library's folder
# ("cable/cmrec.h"); a folder leaves this list with its last bare include.
BARE_INCLUDE_FOLDERS = {
    "src/di/access", "src/di/cable", "src/di/connect", "src/di/ctc", "src/di/dir", "src/di/host", "src/di/ie",
    "src/di/ie/connect", "src/di/ie/disc", "src/di/ie/driver", "src/di/phys", "src/di/rel", "src/di/route",
    "src/di/status", "src/di/text", "src/di/types", "src/di/ui", "src/di/upgrade", "src/graf/layout",
    "src/graf/reports", "src/hi/lhom/chpidhost", "src/hi/rhom", "src/main/files", "src/objs/file", "src/objs/jvm",
    "src/objs/pool", "src/objs/state", "src/objs/text", "src/objs/undo", "src/perf", "src/platform/controls",
    "src/platform/dlg", "src/platform/gdi", "src/platform/kernel", "src/platform/net", "src/platform/print",
    "src/platform/screen", "src/platform/script", "src/platform/user", "src/rd32w",
}
BARE = re.compile(r'^\s*#\s*include\s*"([^"/]+)"')
# Where those folders lie.
PUBLIC_DIRS = ["src/include", "src/platform/include"]
# Libraries and modules that src/CMakeLists.txt makes without kwb_library, and
# their folder.
OTHER_LIBRARY_DIRS = {"qavkwbcore": ["marlock"], "kwbdisplay": ["display"], "kwbpdf": ["pdf"]}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
CALL = re.compile(r"\b(kwb_library|target_link_libraries)\s*\(([^)]*)\)")
KWB_KEYWORDS = {"DIRS", "LINKS", "SYSLIBS", "INCLUDES", "OWNBATCH"}
SCOPES = {"PUBLIC", "PRIVATE", "INTERFACE"}


def fail(message):
    print(f"layering: {message}", file=sys.stderr)
    sys.exit(2)


def read_graph(cmake_file):
    """Each library's folders under src/ and the libraries it links."""
    with open(cmake_file) as f:
        text = re.sub(r"#.*", "", f.read())
    dirs = {lib: list(d) for lib, d in OTHER_LIBRARY_DIRS.items()}
    links = {}
    for command, args in CALL.findall(text):
        words = args.split()
        if not words:
            continue
        lib, words = words[0], words[1:]
        if command == "kwb_library":
            key = None
            for w in words:
                if w in KWB_KEYWORDS:
                    key = w
                elif key == "DIRS":
                    dirs.setdefault(lib, []).append(w)
                elif key == "LINKS":
                    links.setdefault(lib, set()).add(w)
        else:
            links.setdefault(lib, set()).update(w for w in words if w not in SCOPES)
    if not dirs:
        fail(f"{cmake_file} has no kwb_library call")
    return dirs, links


def reach(lib, links):
    """The library and every library it links, directly or through another."""
    seen, todo = set(), [lib]
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(links.get(name, ()))
    return seen


def sources(folder):
    for top, subdirs, files in os.walk(folder):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(top, name)


def test_only_includes(paths):
    """Includes of a test-only header by a product file."""
    for path in sorted(paths):
        if os.path.dirname(path) == TEST_ONLY_HEADERS_DIR:
            continue
        with open(path, errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m and os.path.basename(m.group(1)) in TEST_ONLY_HEADERS:
                    yield path, number, m.group(1)


def bare_includes(paths):
    """Includes of another folder's header by its bare name, and the folders
    of BARE_INCLUDE_FOLDERS that have none left."""
    left = set()
    for path in sorted(paths):
        folder = os.path.dirname(path)
        if any(folder == p or folder.startswith(p + "/") for p in PUBLIC_DIRS):
            continue
        with open(path, errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = BARE.match(line)
                if not m or os.path.exists(os.path.join(folder, m.group(1))):
                    continue
                if folder in BARE_INCLUDE_FOLDERS:
                    left.add(folder)
                else:
                    yield f"{path}:{number}: includes {m.group(1)} of another folder by its bare name; give its path"
    for folder in sorted(BARE_INCLUDE_FOLDERS - left):
        if os.path.isdir(folder):
            yield f"{folder}: includes no header by its bare name any more; take it off BARE_INCLUDE_FOLDERS"


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    os.chdir(root)
    dirs, links = read_graph("src/CMakeLists.txt")

    # Each library's files: its folders, and the public header folders it owns.
    files = {}
    for lib, folders in dirs.items():
        for d in folders:
            if not os.path.isdir(os.path.join("src", d)):
                fail(f"the folder src/{d} of {lib} does not exist")
            files.setdefault(lib, set()).update(sources(os.path.join("src", d)))
    for public in PUBLIC_DIRS:
        for prefix in sorted(os.listdir(public)):
            if not os.path.isdir(os.path.join(public, prefix)):
                continue
            owners = HEADER_OWNERS.get(prefix)
            if owners is None:
                fail(f"{public}/{prefix} has no owning library in the table of {__file__}")
            for lib in owners:
                if lib not in dirs:
                    fail(f"{lib}, owner of {prefix}/, is no library of src/CMakeLists.txt")
                files[lib].update(sources(os.path.join(public, prefix)))

    faults = 0
    for fault in bare_includes(set().union(*files.values())):
        print(fault)
        faults += 1
    for path, number, name in test_only_includes(set().union(*files.values())):
        print(f"{path}:{number}: includes {name}, a header for tests only")
        faults += 1
    for lib in sorted(files):
        allowed = reach(lib, links)
        for path in sorted(files[lib]):
            with open(path, errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    owners = m and (HEADER_FILE_OWNERS.get(m.group(1)) or HEADER_OWNERS.get(m.group(1).split("/")[0]))
                    if owners and not owners & allowed:
                        print(f"{path}:{number}: {lib} includes {m.group(1)} of {'/'.join(sorted(owners))}")
                        faults += 1
    if faults:
        return 1
    checked = len(set().union(*files.values()))
    print(f"layering: {checked} files of {len(files)} libraries include only what they link")
    return 0


if __name__ == "__main__":
    sys.exit(main())
