#!/usr/bin/env python3
"""Compares what two commands write on standard output, streamed side by side
(the outputs may be far larger than memory), and says how they differ.

    compare_outputs.py [--text] LABEL 'COMMAND A' 'COMMAND B'

Lines are compared whole; where two lines differ they are split into tokens
(quoted strings, and the words between separators). A token pair that reads
as two numbers is a numeric difference, counted with its distance in units
in the last place (ulps) of the doubles and its absolute size; every other differing token, a
quoted cell text among them, is a text difference, as is a differing number
of tokens or of lines. With --text every difference is a text difference
(a screen's or the text report's numbers are all displayed values).

Prints one line: LABEL, then "identical", or the counts. Exit status 0 when
identical, 1 when only numbers differ, 2 on a text difference or when a
command fails.
"""
import re
import struct
import subprocess
import sys

BLOCK = 8 << 20
TOKEN = re.compile(rb'"(?:[^"\\]|\\.)*"|[^,\s:\[\]{}"]+')
NUMBER = re.compile(rb'-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?$')


def ordered(x):
    bits = struct.unpack('<q', struct.pack('<d', x))[0]
    return bits if bits >= 0 else -(bits & 0x7FFFFFFFFFFFFFFF)


def ulps(a, b):
    return abs(ordered(a) - ordered(b))


class Tally:
    def __init__(self, all_text=False):
        self.all_text = all_text
        self.lines = 0
        self.numbers = 0
        self.max_ulps = 0
        self.max_abs = 0.0
        self.texts = 0
        self.fields = {}
        self.examples = []
        self.header = None

    def field_name(self, line, index):
        # CSV: the column's name from the header; JSON: the line's key.
        if self.header is not None:
            return self.header[index] if index < len(self.header) else f'column {index}'
        m = re.match(rb'\s*"([^"]+)"\s*:', line)
        return m.group(1).decode() if m else 'value'

    def compare_lines(self, a, b):
        self.lines += 1
        ta, tb = TOKEN.findall(a), TOKEN.findall(b)
        csv_fields_a = a.split(b',') if self.header is not None else None
        if len(ta) != len(tb):
            self.text(a, b)
            return
        for k, (x, y) in enumerate(zip(ta, tb)):
            if x == y:
                continue
            if not self.all_text and NUMBER.match(x) and NUMBER.match(y):
                d = ulps(float(x), float(y))
                self.max_abs = max(self.max_abs, abs(float(x) - float(y)))
                self.numbers += 1
                self.max_ulps = max(self.max_ulps, d)
                if csv_fields_a is not None:
                    index = next((i for i, f in enumerate(csv_fields_a) if f == x), k)
                    name = self.field_name(a, index)
                else:
                    name = self.field_name(a, k)
                self.fields[name] = max(self.fields.get(name, 0), d)
                if len(self.examples) < 3:
                    self.examples.append(f'{name}: {x.decode()} / {y.decode()} ({d} ulps)')
            else:
                self.text(x, y)
                return

    def text(self, a, b):
        self.texts += 1
        if len(self.examples) < 6:
            self.examples.append('text: ' + a[:100].decode(errors='replace') + ' / ' +
                                 b[:100].decode(errors='replace'))


def main():
    args = sys.argv[1:]
    all_text = bool(args) and args[0] == '--text'
    if all_text:
        args = args[1:]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    label, cmd_a, cmd_b = args
    pa = subprocess.Popen(cmd_a, shell=True, stdout=subprocess.PIPE)
    pb = subprocess.Popen(cmd_b, shell=True, stdout=subprocess.PIPE)
    tally = Tally(all_text)
    rest_a, rest_b = [], []
    carry_a = carry_b = b''
    total = 0
    first = True
    while True:
        da, db = pa.stdout.read(BLOCK), pb.stdout.read(BLOCK)
        total += len(da)
        if not da and not db:
            break
        la = (carry_a + da).split(b'\n')
        lb = (carry_b + db).split(b'\n')
        carry_a, carry_b = la.pop(), lb.pop()
        if first and la and la[0].count(b',') > 3 and not la[0].lstrip().startswith((b'[', b'{')):
            tally.header = la[0].decode(errors='replace').split(',')
        first = False
        rest_a.extend(la)
        rest_b.extend(lb)
        n = min(len(rest_a), len(rest_b))
        if rest_a[:n] != rest_b[:n]:
            for x, y in zip(rest_a[:n], rest_b[:n]):
                if x != y:
                    tally.compare_lines(x, y)
        del rest_a[:n], rest_b[:n]
    rest_a.append(carry_a)
    rest_b.append(carry_b)
    for x, y in zip(rest_a, rest_b):
        if x != y:
            tally.compare_lines(x, y)
    if len(rest_a) != len(rest_b):
        tally.texts += abs(len(rest_a) - len(rest_b))
        tally.examples.append('the outputs have different numbers of lines')
    ra, rb = pa.wait(), pb.wait()
    size = f'{total / 1e6:.1f} MB'
    if ra != 0 or rb != 0:
        print(f'{label}: FAILED (exit status {ra} / {rb}), {size}')
        return 2
    if tally.numbers == 0 and tally.texts == 0:
        print(f'{label}: identical ({size})')
        return 0
    fields = ', '.join(f'{k} {v}' for k, v in sorted(tally.fields.items()))
    print(f'{label}: DIFFERS ({size}): {tally.numbers} numbers differ, at most {tally.max_ulps} ulps'
          f'{" (" + fields + ")" if fields else ""}, at most {tally.max_abs:.3g} apart;'
          f' {tally.texts} text differences')
    for e in tally.examples:
        print('    ' + e)
    return 2 if tally.texts else 1


if __name__ == '__main__':
    sys.exit(main())
