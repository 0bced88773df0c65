#!/usr/bin/env python3
"""Compares two dumps (or two folders of them) line by line, number by number.

Usage: dump-diff.py OLD NEW [--rel 1e-9]

Numbers that differ by less than --rel of their size count as last-digit changes and are only
summed up (how many, which fields, the largest); anything else that differs (a larger change, a
text, a flag, an entity more or less, a line more or less) is printed and makes the exit status 1.
"""
import argparse
import json
import math
import sys
from pathlib import Path


def walk(old, new, path, out):
    if isinstance(old, dict) and isinstance(new, dict):
        for key in sorted(set(old) | set(new)):
            if key not in old or key not in new:
                out['big'].append(f'{path}.{key}: only in {"new" if key in new else "old"}')
            else:
                walk(old[key], new[key], f'{path}.{key}', out)
    elif isinstance(old, list) and isinstance(new, list):
        if len(old) != len(new):
            out['big'].append(f'{path}: {len(old)} items, now {len(new)}')
        for i, (a, b) in enumerate(zip(old, new)):
            label = a.get('kind', i) if isinstance(a, dict) else i
            walk(a, b, f'{path}[{label}]', out)
    elif (isinstance(old, float) and isinstance(new, float) and not isinstance(old, bool)
          and not isinstance(new, bool)):
        if old == new or (math.isnan(old) and math.isnan(new)):
            return
        rel = abs(old - new) / max(abs(old), abs(new))
        if rel < out['tolerance']:
            out['fields'].add(path.split('.', 1)[-1])  # without the line number
            out['small'] += 1
            if abs(old - new) > out['largest'][0]:
                out['largest'] = (abs(old - new), rel, path, old, new)
        else:
            out['big'].append(f'{path}: {old!r} -> {new!r}')
    elif old != new or type(old) is not type(new):
        out['big'].append(f'{path}: {old!r} -> {new!r}')


def compare(old_file, new_file, tolerance):
    out = {'tolerance': tolerance, 'small': 0, 'fields': set(), 'big': [], 'largest': (0, 0, '', 0, 0)}
    old_lines = old_file.read_text().splitlines()
    new_lines = new_file.read_text().splitlines()
    if len(old_lines) != len(new_lines):
        out['big'].append(f'{len(old_lines)} lines, now {len(new_lines)}')
    changed = 0
    for n, (a, b) in enumerate(zip(old_lines, new_lines), 1):
        if a == b:
            continue
        changed += 1
        walk(json.loads(a), json.loads(b), f'line {n}', out)
    return changed, out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('old', type=Path)
    parser.add_argument('new', type=Path)
    parser.add_argument('--rel', type=float, default=1e-9)
    args = parser.parse_args()
    if args.old.is_dir():
        pairs = [(f, args.new / f.name) for f in sorted(args.old.glob('*.dump'))]
    else:
        pairs = [(args.old, args.new)]
    failed = False
    for old, new in pairs:
        if not new.exists():
            print(f'{new}: missing')
            failed = True
            continue
        changed, out = compare(old, new, args.rel)
        if not changed and not out['big']:
            print(f'{old.name}: identical')
            continue
        largest = out['largest']
        print(f'{old.name}: {changed} lines differ, {out["small"]} numbers in their last digits '
              f'(largest {largest[0]:.3g}, {largest[1]:.3g} of the value, at {largest[2]}: '
              f'{largest[3]!r} -> {largest[4]!r})')
        print('    fields: ' + ', '.join(sorted(out['fields'])))
        for line in out['big'][:50]:
            print('    ' + line)
        failed = failed or bool(out['big'])
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
