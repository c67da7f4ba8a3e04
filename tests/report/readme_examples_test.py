#!/usr/bin/env python3
"""The README's orbelia-report commands, run as written from the top of a
checkout after ./run (build/orbelia-report standing for the program under
test): each ends with exit code 0 and gives its output, and the sample of a
plain report the README shows is what the first command prints.
Usage: readme_examples_test.py path/to/orbelia-report"""
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "build/orbelia-report"
README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
PROGRAM = "build/orbelia-report"


def readme():
    with open(README, encoding="utf-8") as f:
        return f.read()


def commands(text):
    """The report commands of the README: lines of its indented code blocks
    and `inline code` that start with the program's path."""
    found = [line.strip() for line in text.splitlines() if line.startswith("    " + PROGRAM + " ")]
    found += [span for span in re.findall(r"`([^`]+)`", text.replace("\n", " ")) if span.startswith(PROGRAM + " ")]
    return found


class ReadmeExamples(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        # The checkout's layout where the commands write: docs/ for the picture.
        os.mkdir(os.path.join(self.dir.name, "docs"))

    def tearDown(self):
        self.dir.cleanup()

    def run_as_written(self, command):
        words = shlex.split(command)
        self.assertEqual(words[0], PROGRAM)
        line = shlex.quote(REPORT) + command[len(PROGRAM):]
        return subprocess.run(["bash", "-c", "set -o pipefail; " + line], cwd=self.dir.name,
                              capture_output=True, timeout=120)

    def test_every_command_runs(self):
        found = commands(readme())
        self.assertGreaterEqual(len(found), 7, found)
        for command in found:
            with self.subTest(command=command):
                p = self.run_as_written(command)
                self.assertEqual(p.returncode, 0, p.stderr.decode())
                words = shlex.split(command)
                if ">" in words:
                    target = os.path.join(self.dir.name, words[words.index(">") + 1])
                    self.assertGreater(os.path.getsize(target), 0)
                elif "--png" in words and not {"--json", "--csv"} & set(words):
                    self.assertEqual(p.stdout, b"")
                    png = os.path.join(self.dir.name, words[words.index("--png") + 1])
                    with open(png, "rb") as f:
                        self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
                else:
                    self.assertGreater(len(p.stdout), 0)

    def test_the_sample_report_is_what_the_first_command_prints(self):
        text = readme()
        first = commands(text)[0]
        sample = text.split("A plain report looks like this", 1)[1].split("\n\n", 1)[1]
        lines = []
        for line in sample.splitlines():
            if not line.startswith("    ") and line.strip():
                break
            lines.append(line[4:])
        self.assertGreaterEqual(len([l for l in lines if l]), 5, lines)
        printed = self.run_as_written(first).stdout.decode("utf-8").splitlines()
        for expected, got in zip(lines, printed):
            # The sample cuts its long lines with "...".
            shown = expected[:-3].rstrip() if expected.endswith("...") else expected
            self.assertTrue(got.startswith(shown), (expected, got))


if __name__ == "__main__":
    unittest.main(verbosity=2)
