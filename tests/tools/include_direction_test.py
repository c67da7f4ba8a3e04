#!/usr/bin/env python3
"""The layers' order, checked over every include of the tree: each folder of
src/ uses only the folders below it, and a wrong include is named by its
file and line.

    platform < timeangle < ephemeris < reduction < search < observer
             < chart < screens < report < programs

- platform/sdl and platform/web are the window's and the page's platforms:
  they stand on the ground, and only the front-ends (programs/, and the tests
  of the web edition) may include them; no other layer does.
- report/ does not include screens/: the report's formats need no screen.
- programs/ may include everything; so may bench/, fuzz/, tests/property
  (whole plots through the programs' own sequence) and tests/web.
- tests/X (and tests/platform/web) may include the layer X and the layers
  below, as X itself may; a quoted include of a file beside the includer
  (a test's own helper header) is its own folder.

Run over the tree (every .cpp, .hpp, .h and .inc of src/, tests/, bench/ and
fuzz/), and over small trees of its own that break each rule once, so that
the check is seen to fail.
Usage: include_direction_test.py path/to/source-tree"""
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.getcwd()

LAYERS = ["platform", "timeangle", "ephemeris", "reduction", "search", "observer", "chart", "screens", "report",
          "programs"]
RANK = {name: i for i, name in enumerate(LAYERS)}
# The ground's sub-folders: the platforms of the front-ends.
FRONT_END_PLATFORMS = ("platform/sdl", "platform/web")
# Folders whose files are front-ends or stand above every layer.
TOP_FOLDERS = ("src/programs", "bench", "fuzz", "tests/property", "tests/web")
SCANNED = ("src", "tests", "bench", "fuzz")
EXTENSIONS = (".cpp", ".hpp", ".h", ".inc")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def room_of_include(target):
    """The room an include names: a layer, a front-end platform, or None (not one of the tree's)."""
    for sub in FRONT_END_PLATFORMS:
        if target.startswith(sub + "/"):
            return sub
    first = target.split("/", 1)[0]
    return first if first in RANK and "/" in target else None


def room_of_file(rel):
    """The room a file (path from the root, with /) stands in: a layer, a front-end platform, or 'top'."""
    for top in TOP_FOLDERS:
        if rel == top or rel.startswith(top + "/"):
            return "top"
    parts = rel.split("/")
    if parts[0] in ("src", "tests") and len(parts) > 2:
        sub = parts[1] + "/" + parts[2]
        if sub in FRONT_END_PLATFORMS and len(parts) > 3:
            return sub
        if parts[1] in RANK:
            return parts[1]
    return None


def problem(includer_room, target_room, includer_rel):
    """Why the include is wrong, or None when it is allowed."""
    if includer_room == "top" or target_room is None:
        return None
    if target_room in FRONT_END_PLATFORMS:
        if includer_room == target_room:
            return None
        return f"{target_room} is a front-end's platform: only programs/ includes it"
    base = includer_room.split("/", 1)[0] if includer_room in FRONT_END_PLATFORMS else includer_room
    if includer_room in FRONT_END_PLATFORMS and target_room != "platform":
        return f"{includer_room} stands on the ground alone and does not include {target_room}/"
    if base == "report" and target_room == "screens" and includer_rel.startswith("src/"):
        return "report/ does not include screens/ (the report's formats need no screen)"
    if RANK[target_room] > RANK[base]:
        return f"{base}/ is below {target_room}/ and does not include it"
    return None


def check(root):
    """Every wrong include under root, as 'file:line: include "x": why', in path order."""
    found = []
    for top in SCANNED:
        start = os.path.join(root, top)
        for folder, dirs, files in os.walk(start):
            dirs[:] = sorted(d for d in dirs if d != "node_modules" and not d.startswith("."))
            for name in sorted(files):
                if not name.endswith(EXTENSIONS):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                includer_room = room_of_file(rel)
                if includer_room is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        # A file beside the includer (a test's own helper) is of its folder.
                        if os.path.exists(os.path.join(folder, target)) and "/" not in target:
                            continue
                        why = problem(includer_room, room_of_include(target), rel)
                        if why:
                            found.append(f'{rel}:{number}: include "{target}": {why}')
    return found


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class IncludeDirection(unittest.TestCase):
    def test_no_include_of_the_tree_climbs(self):
        wrong = check(ROOT)
        self.assertEqual(wrong, [], "includes against the layers' order:\n" + "\n".join(wrong))

    def test_the_tree_is_scanned(self):
        # The check reads the real sources: a layer file including its own
        # layer is seen (else an empty scan would pass).
        seen = 0
        for top in SCANNED:
            for folder, _, files in os.walk(os.path.join(ROOT, top)):
                seen += sum(1 for n in files if n.endswith(EXTENSIONS))
        self.assertGreater(seen, 100)

    # (file, its text, the wrong line's number or None when allowed)
    CASES = [
        ("src/timeangle/a.cpp", '#include "timeangle/b.hpp"\n#include "ephemeris/moon.hpp"\n', 2),
        ("src/chart/a.cpp", '#include "platform/graphics.hpp"\n#include "screens/plot.hpp"\n', 2),
        ("src/chart/a.cpp", '  #  include "report/report.hpp"\n', 1),
        ("src/report/a.cpp", '#include "chart/legend.hpp"\n#include "screens/plot.hpp"\n', 2),
        ("src/report/a.cpp", '#include "observer/settings.hpp"\n', None),
        ("src/screens/a.cpp", '#include "platform/sdl/sdl_window.hpp"\n', 1),
        ("src/platform/a.cpp", '#include "platform/web/web_platform.hpp"\n', 1),
        ("src/platform/web/a.cpp", '#include "platform/graphics.hpp"\n#include "platform/web/b.hpp"\n', None),
        ("src/platform/web/a.cpp", '#include "screens/session.hpp"\n', 1),
        ("src/platform/sdl/a.cpp", '#include "platform/web/web_platform.hpp"\n', 1),
        ("src/programs/desktop/main.cpp", '#include "platform/sdl/sdl_window.hpp"\n#include "report/report.hpp"\n',
         None),
        ("tests/chart/a_test.cpp", '#include "chart/frame.hpp"\n#include "screens/plot.hpp"\n', 2),
        ("tests/search/a_test.cpp", '#include "observer/settings.hpp"\n', 1),
        ("tests/report/a_test.cpp", '#include "screens/plot.hpp"\n', None),
        ("tests/platform/web/a_test.cpp", '#include "platform/web/browser_keys.hpp"\n', None),
        ("tests/platform/a_test.cpp", '#include "platform/web/browser_keys.hpp"\n', 1),
        ("tests/property/a_test.cpp", '#include "screens/plot.hpp"\n#include "report/report.hpp"\n', None),
        ("bench/bench_a.cpp", '#include "programs/x.hpp"\n#include "screens/plot.hpp"\n', None),
        ("fuzz/fuzz_a.cpp", '#include "report/report_options.hpp"\n', None),
        ("src/ephemeris/a.cpp", '#include <cmath>\n#include "series_tables.hpp"\n', None),
        ("src/observer/a.cpp", '// #include "screens/plot.hpp" in a comment\n', None),
    ]

    def test_each_rule_is_seen_to_fail_with_its_file_and_line(self):
        for rel, text, wrong_line in self.CASES:
            with self.subTest(file=rel, text=text), tempfile.TemporaryDirectory() as tmp:
                write(tmp, rel, text)
                found = check(tmp)
                if wrong_line is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(f"{rel}:{wrong_line}: include "), found[0])

    def test_a_helper_header_beside_a_test_is_its_own_folder(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(tmp, "tests/chart/support.hpp", '#include "chart/frame.hpp"\n')
            write(tmp, "tests/chart/a_test.cpp", '#include "support.hpp"\n')
            self.assertEqual(check(tmp), [])
            write(tmp, "tests/chart/support.hpp", '#include "screens/session.hpp"\n')
            self.assertEqual(check(tmp), ['tests/chart/support.hpp:1: include "screens/session.hpp": '
                                          'chart/ is below screens/ and does not include it'])


if __name__ == "__main__":
    unittest.main()
