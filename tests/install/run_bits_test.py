#!/usr/bin/env python3
"""Every file of the repository that starts with a #! line is committed with
its run bit, and no other is: `bench/startup.sh` and the generators run as
the README writes them. Usage: run_bits_test.py path/to/source"""
import os
import subprocess
import sys
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "."


def tracked_files():
    """(path, executable) for every file git tracks, as committed modes."""
    p = subprocess.run(["git", "-C", SOURCE, "ls-files", "-s", "-z"], capture_output=True, timeout=60)
    if p.returncode != 0:
        return None
    out = []
    for record in p.stdout.split(b"\0"):
        if record:
            info, path = record.split(b"\t", 1)
            mode = info.split()[0]
            if mode in (b"100644", b"100755"):
                out.append((path.decode(), mode == b"100755"))
    return out


class RunBits(unittest.TestCase):
    def test_scripts_have_their_run_bit(self):
        files = tracked_files()
        if files is None:
            self.skipTest("not a git checkout")
        self.assertTrue(any(path == "bench/startup.sh" for path, _ in files))
        wrong = []
        for path, executable in files:
            with open(os.path.join(SOURCE, path), "rb") as f:
                script = f.read(2) == b"#!"
            if script != executable:
                wrong.append(("needs" if script else "has a needless") + " run bit: " + path)
        self.assertEqual(wrong, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
