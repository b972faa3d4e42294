#!/usr/bin/env python3
"""Checks that the folders of src/ keep their layers.

A folder may include its own files, folders of a lower layer, and folders of
its own layer as long as no two folders reach each other (no cycles). An
include of a higher layer, or any cycle, fails the check with the file and line.
The layers are src/layers.txt, which CMakeLists.txt reads for the links too.

    scripts/check-layers.py [src-folder]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/', re.M)


def read_layers(src):
    """folder -> layer, from src/layers.txt (the table CMake reads too)."""
    layers = {}
    with open(os.path.join(src, "layers.txt")) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                layers.update((folder, int(words[0])) for folder in words[1:])
    return layers


def main() -> int:
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.normpath(src)
    layers = read_layers(src)
    problems = []
    edges = defaultdict(set)  # folder -> folders it includes
    where = {}                # (from, to) -> first "file:line"
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in layers:
            problems.append(f"src/{folder}: no layer is given for this folder in src/layers.txt")
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                path = os.path.join(root, name)
                with open(path, errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = m.group(1)
                    if target == folder or not os.path.isdir(os.path.join(src, target)):
                        continue
                    edges[folder].add(target)
                    line = text.count("\n", 0, m.start()) + 1
                    where.setdefault((folder, target), f"{os.path.relpath(path, os.path.dirname(src))}:{line}")
                    if folder in layers and target in layers and layers[target] > layers[folder]:
                        problems.append(f"{os.path.relpath(path, os.path.dirname(src))}:{line}: "
                                        f"{folder} (layer {layers[folder]}) includes {target} (layer {layers[target]})")

    def reach(start):
        seen, todo = set(), [start]
        while todo:
            for nxt in edges.get(todo.pop(), ()):
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    reached = {f: reach(f) for f in list(edges)}
    cycles = sorted({tuple(sorted((a, b))) for a in reached for b in reached[a] if b != a and a in reached.get(b, ())})
    for a, b in cycles:
        direct = [where[e] for e in ((a, b), (b, a)) if e in where]
        problems.append(f"cycle: {a} and {b} reach each other through includes (e.g. {', '.join(direct) or 'via other folders'})")

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer problem(s) in {src}")
        return 1
    print(f"layers ok: {sum(len(v) for v in edges.values())} folder dependencies, no cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
