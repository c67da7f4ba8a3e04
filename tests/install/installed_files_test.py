#!/usr/bin/env python3
"""Installs a build into a scratch prefix, as `cmake --install build --prefix
~/.local` does, and checks what a user then has: both programs on the PATH
answering --version and --help, the desktop entry naming a program and an
icon that are installed, the icon a well-formed SVG, and a manual page for
each program that man's formatter reads without complaint and that lists the
options of its --help. Usage: installed_files_test.py path/to/build"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "build"
PROGRAMS = ["orbelia", "orbelia-report"]


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.dir.name, "prefix with space")
        p = subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], capture_output=True,
                           text=True, timeout=120)
        assert p.returncode == 0, p.stdout + p.stderr
        cls.env = dict(os.environ, PATH=os.path.join(cls.prefix, "bin") + os.pathsep + os.environ["PATH"])

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_programs_are_on_the_path(self):
        for program in PROGRAMS:
            self.assertEqual(shutil.which(program, path=self.env["PATH"]), self.path("bin", program))
            # Run by name from elsewhere, with no display: no window is needed.
            env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            p = subprocess.run([program, "--version"], capture_output=True, text=True, env=env,
                               cwd=self.dir.name, timeout=30)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertRegex(p.stdout, r"^%s \d+\.\d+\n$" % re.escape(program))
            p = subprocess.run([program, "--help"], capture_output=True, text=True, env=env,
                               cwd=self.dir.name, timeout=30)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertTrue(p.stdout.startswith("Usage: " + program), p.stdout[:60])
        # Nothing was left in the directory they ran in.
        self.assertEqual(os.listdir(self.dir.name), ["prefix with space"])

    def test_desktop_entry_and_icon(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        with open(self.path("share", "applications", "orbelia.desktop"), encoding="utf-8") as f:
            entry.read_file(f)
        d = entry["Desktop Entry"]
        self.assertEqual(d["Type"], "Application")
        self.assertEqual(d["Terminal"], "false")
        self.assertTrue(d["Name"] and d["Comment"])
        self.assertTrue(d["Categories"].endswith(";"))
        # The program it starts and the icon it shows are the ones installed.
        self.assertEqual(shutil.which(d["Exec"].split()[0], path=self.env["PATH"]), self.path("bin", "orbelia"))
        icon = self.path("share", "icons", "hicolor", "scalable", "apps", d["Icon"] + ".svg")
        svg = ET.parse(icon).getroot()
        self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(svg.get("viewBox"), "0 0 64 64")
        self.assertGreater(len(list(svg.iter())), 5)

    def test_manual_pages(self):
        for program in PROGRAMS:
            page = self.path("share", "man", "man1", program + ".1")
            with open(page, encoding="utf-8") as f:
                source = f.read()
            self.assertRegex(source, r'(?m)^\.TH "?%s"? "?1"?' % re.escape(program.upper()))
            p = subprocess.run(["groff", "-man", "-Tutf8", "-ww", page], capture_output=True, text=True,
                               timeout=30)
            self.assertEqual((p.returncode, p.stderr), (0, ""))
            text = re.sub(r".\x08", "", p.stdout)  # overstrikes (bold, underline) removed
            self.assertIn("SYNOPSIS", text)
            # Every option of the program's help is in its manual.
            help_text = subprocess.run([self.path("bin", program), "--help"], capture_output=True, text=True,
                                       timeout=30).stdout
            options = set(re.findall(r"(?m)^\s+(?:-h, )?(--[a-z]+)", help_text))
            self.assertIn("--version", options)
            for option in options:
                self.assertRegex(text, r"(?m)^\s+(?:-h, )?" + re.escape(option) + r"\b", (program, option))


if __name__ == "__main__":
    unittest.main(verbosity=2)
