#!/usr/bin/env python3
"""Writes the C++ files generated from the descriptions in codegen/, or checks them.

    scripts/generate [--check] [--root DIR]

Each module codegen/gen_*.py has `outputs()`, a dict of a path below the root to the text of the
file, and `descriptions(path)`, the files of codegen/ that file is written from. The text is put
through the pinned clang-format (as scripts/check-format would), headed by a line that names
those descriptions and the generator, and written where it differs. Every file is made before
any is written: a description that a generator refuses (a one-line message naming its file, the
row and the fault; exit status 1) leaves the tree as it was. --check writes nothing and fails,
listing the files, when a generated file is missing or differs: CI runs it, so a change of a
description lands with its output.
"""

import argparse
import difflib
import importlib.machinery
import importlib.util
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def heading(module, descriptions):
    sources = ", ".join(f"codegen/{name}" for name in descriptions)
    return f"// Generated from {sources} by codegen/{module}.py (scripts/generate); do not edit.\n"


def load(path, name):
    loader = importlib.machinery.SourceFileLoader(name, str(path))
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def formatted(tool, root, name, text):
    done = subprocess.run([str(tool), f"--assume-filename={root / name}", "--style=file"], input=text.encode(),
                          capture_output=True, check=True, cwd=root)
    return done.stdout.decode()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--check", action="store_true", help="fail on a difference instead of writing")
    parser.add_argument("--root", type=Path, default=HERE.parent)
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    tool, why = load(root / "scripts" / "check-format", "check_format").formatter(root)
    if tool is None:
        print(f"scripts/generate: {why}", file=sys.stderr)
        return 2
    sys.path.insert(0, str(HERE))
    # A refusal raises SystemExit with its message before anything below writes.
    made = {}
    for generator in sorted(HERE.glob("gen_*.py")):
        module = load(generator, generator.stem)
        for name, text in sorted(module.outputs().items()):
            made[name] = formatted(tool, root, name, heading(generator.stem, module.descriptions(name)) + text)
    differing = []
    for name, wanted in made.items():
        path = root / name
        present = path.read_text() if path.is_file() else None
        if present == wanted:
            continue
        differing.append(name)
        if arguments.check:
            sys.stdout.writelines(difflib.unified_diff((present or "").splitlines(True), wanted.splitlines(True),
                                                       f"a/{name}", f"b/{name}", n=1))
        else:
            path.write_text(wanted)
    if differing and arguments.check:
        print(f"scripts/generate: {len(differing)} generated file(s) differ from their descriptions "
              f"(run scripts/generate): {' '.join(differing)}", file=sys.stderr)
        return 1
    for name in differing:
        print(f"wrote {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
