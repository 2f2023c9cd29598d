#!/usr/bin/env python3
"""The layers of src/ include only downwards (core -> platform -> ui -> app), no files include
each other in a circle, and only core/settings/ knows the settings file: its modules and its
section and key names. Usage: check_includes.py <src folder>"""

import os
import re
import sys

ORDER = ["core", "platform", "ui", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SETTINGS_FOLDER = os.path.join("core", "settings") + os.sep
SETTINGS_FILE_MODULES = {"core/settings/settings_file.hpp", "core/settings/ini.hpp", "core/settings/ini_file.hpp",
                         "core/settings/setting_table.hpp"}
# Every section of the settings file, and the keys whose names are not common words.
SETTINGS_NAMES = re.compile(r'"(loginfo|msc|reading|submit|judge|Voicepeople|HotkeyMemory|initialization|'
                            r'beepfrequency|beepsleep)"')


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
                source = f.read()
            included = INCLUDE.findall(source)
            if not path.startswith(SETTINGS_FOLDER):
                for module in SETTINGS_FILE_MODULES.intersection(included):
                    problems.append("%s includes %s: only core/settings reads the settings file" % (path, module))
                for name in sorted(set(SETTINGS_NAMES.findall(source))):
                    problems.append('%s names the setting "%s": only core/settings knows the keys' % (path, name))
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
