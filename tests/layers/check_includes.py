#!/usr/bin/env python3
"""The layers of src/ include only downwards (core -> platform -> ui -> app), and no files include
each other in a circle. Usage: check_includes.py <src folder>"""

import os
import re
import sys

ORDER = ["core", "platform", "ui", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(src):
    graph = {}
    problems = []
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".cpp", ".hpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src)
            layer = path.split(os.sep)[0]
            with open(os.path.join(src, path), encoding="utf-8") as f:
                included = INCLUDE.findall(f.read())
            graph[path] = included
            for target in included:
                target_layer = target.split("/")[0]
                if target_layer not in ORDER:
                    problems.append("%s includes %s, which is in no layer" % (path, target))
                elif ORDER.index(target_layer) > ORDER.index(layer):
                    problems.append("%s (%s) reaches up into %s" % (path, layer, target))

    # A header and its source count as one file; a circle among such files is a circle of calls.
    def unit(path):
        return os.path.splitext(path)[0]

    edges = {}
    for path, included in graph.items():
        edges.setdefault(unit(path), set()).update(unit(t) for t in included if unit(t) != unit(path))
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                problems.append("include circle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])

    for problem in problems:
        print(problem)
    print("%d files checked, %d problems" % (len(graph), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
