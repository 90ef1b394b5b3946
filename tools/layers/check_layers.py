#!/usr/bin/env python3
"""Fails when a file under engine/, host/ or game/ includes a header of a higher layer.

The layers and their folders are in layers.txt; the includes that are allowed anyway, each with
its reason, in exceptions.txt. An exception that no longer matches an include fails too, so the
list only ever holds what is really there.

    check_layers.py [--root DIR] [--layers FILE] [--exceptions FILE]
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCANNED = ("engine", "host", "game")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Layer:
    def __init__(self, rank, name):
        self.rank = rank
        self.name = name

    def __str__(self):
        return f"{self.name} (rank {self.rank})"


def read_lines(path):
    """(line number, text) of the lines that are not blank or comments."""
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if text:
                yield n, text


class Order:
    def __init__(self):
        self.folders = {}  # folder: Layer
        self.through = {}  # layer name: the folders from which other layers may reach it
        self.open = set()  # headers of such a layer that every higher layer may include


def read_layers(path):
    order = Order()
    folders = order.folders
    names = {}
    for n, text in read_lines(path):
        parts = text.split()
        if parts[0] == "through" and len(parts) >= 3:
            order.through.setdefault(parts[1], []).extend(f.strip("/") for f in parts[2:])
            continue
        if parts[0] == "open" and len(parts) >= 2:
            order.open.update(parts[1:])
            continue
        if len(parts) < 3 or not parts[0].isdigit():
            raise ValueError(f"{path}:{n}: expected 'rank layer folder...'")
        layer = names.setdefault(parts[1], Layer(int(parts[0]), parts[1]))
        if layer.rank != int(parts[0]):
            raise ValueError(f"{path}:{n}: layer {parts[1]} has two ranks")
        for folder in parts[2:]:
            folder = folder.strip("/")
            if folder in folders:
                raise ValueError(f"{path}:{n}: {folder} is in two layers")
            folders[folder] = layer
    for name in order.through:
        if name not in names:
            raise ValueError(f"{path}: 'through' names {name}, which is no layer")
    return order


def read_exceptions(path):
    """{(including file, included header): reason}."""
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            parts = line.split(None, 2)
            if len(parts) < 3 or not parts[2].strip():
                raise ValueError(f"{path}:{n}: expected 'file header reason'")
            allowed[(parts[0], parts[1])] = parts[2].strip()
    return allowed


def layer_of(rel, folders):
    """The layer of the longest folder that holds `rel`; None when no folder does."""
    folder = os.path.dirname(rel)
    while folder:
        if folder in folders:
            return folders[folder]
        folder = os.path.dirname(folder)
    return None


def resolve(root, includer, target):
    """The project path an include names, or None for a header that is not ours."""
    for base in ("", os.path.dirname(includer)):
        rel = os.path.normpath(os.path.join(base, target))
        if not rel.startswith("..") and os.path.isfile(os.path.join(root, rel)):
            return rel.replace(os.sep, "/")
    return None


def sources(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def within(rel, folders):
    return any(rel.startswith(folder + "/") for folder in folders)


def fault_of(rel, own, target, theirs, order):
    """Why the include breaks the order; None when it keeps it."""
    if theirs is own:
        return None
    if theirs is None:
        return f"includes {target}, of no layer, from layer {own}"
    if theirs.rank >= own.rank:
        return (f"includes {target}, of layer {theirs}, from layer {own}: "
                "reach a higher layer through a hook or an event")
    gate = order.through.get(theirs.name)
    if gate is not None and target not in order.open and not within(rel, gate):
        return (f"includes {target} of layer {theirs.name}, which is reached only through "
                f"{' '.join(gate)}: call it there")
    return None


def check(root, order, allowed):
    """The faults found, one line each."""
    folders = order.folders
    faults = []
    used = set()
    for rel in sources(root):
        own = layer_of(rel, folders)
        if own is None:
            faults.append(f"{rel}: its folder is in no layer (add it to layers.txt)")
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, rel, m.group(1))
                if target is None:
                    continue
                fault = fault_of(rel, own, target, layer_of(target, folders), order)
                if fault is None:
                    continue
                if (rel, target) in allowed:
                    used.add((rel, target))
                    continue
                faults.append(f"{rel}:{n}: {fault}")
    for rel, target in sorted(set(allowed) - used):
        faults.append(f"exceptions.txt: {rel} no longer includes {target}: drop the exception")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--layers", default=os.path.join(HERE, "layers.txt"))
    parser.add_argument("--exceptions", default=os.path.join(HERE, "exceptions.txt"))
    args = parser.parse_args(argv)
    try:
        order = read_layers(args.layers)
        allowed = read_exceptions(args.exceptions)
    except (OSError, ValueError) as e:
        print(f"layer check: {e}", file=sys.stderr)
        return 2
    faults = check(args.root, order, allowed)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layer check: {len(faults)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
