#!/usr/bin/env python3
"""Fails when the #include lines of src/ make a cycle between folders.

A folder is the directory of a file below src/ (level and level/view are two folders). Every
"..." include that names a file under src/ is an edge from the including file's folder to the
included file's folder. Prints each cycle with one include line per edge, and exits 1.
Usage: include_cycles.py [SRC_DIR]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def edges_of(src):
    edges = {}  # folder -> {folder: first "file -> include" seen}
    for directory, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(directory, name)
            rel = os.path.relpath(path, src)
            here = os.path.dirname(rel)
            with open(path, encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match or not os.path.isfile(os.path.join(src, match.group(1))):
                        continue
                    there = os.path.dirname(match.group(1))
                    if there != here:
                        edges.setdefault(here, {}).setdefault(there, f'{rel}:{number}: #include "{match.group(1)}"')
    return edges


def cycles_of(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    nodes = sorted(set(edges) | {w for targets in edges.values() for w in targets})
    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'src')
    edges = edges_of(src)
    cycles = cycles_of(edges)
    for component in cycles:
        print('include cycle between folders: ' + ', '.join(component))
        members = set(component)
        for a in component:
            for b, where in sorted(edges.get(a, {}).items()):
                if b in members:
                    print(f'  {a} -> {b}: {where}')
    if cycles:
        return 1
    print(f'no include cycle between the {len(set(edges) | {w for t in edges.values() for w in t})} folders of {os.path.normpath(src)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
