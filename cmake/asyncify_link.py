#!/usr/bin/env python3
"""Runs a link command of the web edition and fails it when Asyncify's list
of waiting functions holds a pattern that matches no function: such a
pattern instruments nothing, and the function it was written for (renamed,
moved, or folded into its caller) is either covered by another pattern or
no longer waits through it, which the list must then say. Emscripten itself
only warns. On failure the link's outputs are removed, so that the next
build links again rather than taking them for up to date.

Usage (as a linker launcher): asyncify_link.py LINK-COMMAND..."""
import os
import subprocess
import sys

DEAD = "Asyncify addlist contained a non-matching pattern"


def outputs(command):
    """The -o file of the command and the .wasm Emscripten writes beside a .js."""
    found = []
    for i, arg in enumerate(command[:-1]):
        if arg == "-o":
            out = command[i + 1]
            found.append(out)
            if out.endswith(".js"):
                found.append(out[:-3] + ".wasm")
    return found


def main():
    command = sys.argv[1:]
    if not command:
        sys.exit("usage: asyncify_link.py LINK-COMMAND...")
    p = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    sys.stdout.write(p.stdout)
    dead = [line for line in p.stdout.splitlines() if DEAD in line]
    if p.returncode == 0 and not dead:
        return 0
    if dead:
        sys.stderr.write(f"error: {len(dead)} pattern(s) of the Asyncify list in cmake/web.cmake match no "
                         "function; remove or correct them:\n")
        for line in dead:
            sys.stderr.write("  " + line.split(DEAD, 1)[1].strip(" :") + "\n")
    for out in outputs(command):
        if os.path.exists(out):
            os.remove(out)
    return p.returncode or 1


if __name__ == "__main__":
    sys.exit(main())
