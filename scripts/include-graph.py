#!/usr/bin/env python3
"""Checks the include graph of the program's sources.

A component is a header and its source (ui/control.h and ui/control.cpp).
Two rules: no component includes one of a higher subsystem, and no two
components include each other, directly or through others. Prints every
breach and exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Each folder may include its own and the folders listed after it.
LOWER = {
    "platform": [],
    "messages": ["platform"],
    "model": ["messages", "platform"],
    "files": ["model", "messages", "platform"],
    "output": ["files", "model", "messages", "platform"],
    "ui": ["messages", "platform"],
    "preview": ["ui", "model", "messages", "platform"],
    "layout": ["preview", "ui", "output", "files", "model", "messages", "platform"],
    "help": ["ui", "messages", "platform"],
    "output/dialogs": ["output", "preview", "ui", "files", "model", "messages", "platform"],
    "app": ["layout", "help", "output/dialogs", "output", "preview", "ui", "files", "model",
            "messages", "platform"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def components():
    graph = {}
    for folder in LOWER:
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        for name in os.listdir(path):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            component = f"{folder}/{stem}"
            with open(os.path.join(path, name), encoding="utf-8") as source:
                included = {os.path.splitext(i)[0] for i in INCLUDE.findall(source.read())}
            graph.setdefault(component, set()).update(included - {component})
    return graph


def folder_of(component):
    return os.path.dirname(component)


def layer_breaches(graph):
    for component, included in sorted(graph.items()):
        folder = folder_of(component)
        for other in sorted(included):
            other_folder = folder_of(other)
            if other_folder not in LOWER:
                continue  # a test or system header
            if other_folder != folder and other_folder not in LOWER[folder]:
                yield f"{component} includes {other} of a higher or unrelated folder"


def cycles(graph):
    # Tarjan's strongly connected components; any with two or more members is a cycle.
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in graph.get(node, ()):
            if other not in graph:
                continue
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            member, group = None, []
            while member != node:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    graph = components()
    breaches = list(layer_breaches(graph))
    breaches += ["include cycle: " + " <-> ".join(group) for group in cycles(graph)]
    for breach in breaches:
        print(breach)
    print(f"{len(graph)} components, {len(breaches)} breaches")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
