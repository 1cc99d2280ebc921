"""The checks CI runs over the source tree, each on a tiny tree of its own: scripts/check-layers
refuses an include that runs up a layer unless it is declared, a declaration that is wrong or no
longer true, a project header included in angle brackets and a folder of src/ no layer names; scripts/check-format refuses a tracked file that clang-format would change and
rewrites it with --fix."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]

LAYERS = "layers src/low src/high python\n"
# A tree that keeps its layers: high includes low, the module includes both.
FILES = {
    "src/low/Oktra_Low.h": "#pragma once\n",
    "src/low/Oktra_Low.cpp": '#include "Oktra_Low.h"\n',
    "src/high/Oktra_High.h": '#pragma once\n#include "Oktra_Low.h"\n',
    "src/high/Oktra_High.cpp": '#include "Oktra_High.h"\n#include <vector>\n#include "generated/Parser.h"\n',
    "python/P_Module.cpp": '#include "Oktra_High.h"\n#include "Oktra_Low.h"\n',
}
UPWARD = '#include "Oktra_Low.h"\n  #  include "../high/Oktra_High.h"\n'
ALLOW = "allow low -> high: the low layer's one file reads the high layer's header\n"

LAYER_CASES = [
    # (id, files changed, declarations after the layers line, exit code, text of the output)
    ("clean", {}, "", 0, "check-layers: 0 includes run up a layer"),
    ("undeclared", {"src/low/Oktra_Low.cpp": UPWARD}, "", 1,
     "src/low/Oktra_Low.cpp:2: includes Oktra_High.h of layer high, above low"),
    ("declared", {"src/low/Oktra_Low.cpp": UPWARD}, ALLOW + "    src/low/Oktra_Low.cpp Oktra_High.h\n", 0,
     "1 includes run up a layer, each declared (1 declarations in 1 layer pairs)"),
    ("declared for another file", {"src/low/Oktra_Low.cpp": UPWARD},
     ALLOW + "    src/low/Oktra_Low.h Oktra_High.h\n", 1, "src/low/Oktra_Low.cpp:2: includes Oktra_High.h"),
    ("no longer there", {}, ALLOW + "    src/low/Oktra_Low.cpp Oktra_High.h\n", 1,
     "src/layers.txt:3: src/low/Oktra_Low.cpp no longer includes Oktra_High.h"),
    ("down is not an exception", {}, "allow high -> low: why not\n    src/high/Oktra_High.h Oktra_Low.h\n", 1,
     "src/layers.txt:2: high -> low does not run up a layer"),
    ("no reason", {"src/low/Oktra_Low.cpp": UPWARD}, "allow low -> high:\n    src/low/Oktra_Low.cpp Oktra_High.h\n",
     1, "src/layers.txt:2: low -> high says no reason"),
    ("unknown layer", {}, "allow low -> top: a reason\n", 1, "low -> top: not both layers"),
    ("runtime includes the module", {"src/high/Oktra_High.cpp": '#include "P_Module.h"\n',
                                     "python/P_Module.h": "#pragma once\n"}, "", 1,
     "src/high/Oktra_High.cpp:1: includes P_Module.h of layer python, above high"),
    ("one name in two layers", {"python/Oktra_Low.h": "#pragma once\n"}, "", 1,
     "python/Oktra_Low.h: a header of this name is in layer low too"),
    ("a project header in angle brackets", {"src/high/Oktra_High.cpp": "#include <Oktra_Low.h>\n"}, "", 1,
     "src/high/Oktra_High.cpp:1: includes <Oktra_Low.h>, a header of layer low, in angle brackets"),
    ("up a layer in angle brackets", {"src/low/Oktra_Low.cpp": "#include <high/Oktra_High.h>\n"}, "", 1,
     "src/low/Oktra_Low.cpp:1: includes <high/Oktra_High.h>, a header of layer high, in angle brackets"),
    ("a folder no layer names", {"src/middle/Oktra_Middle.cpp": '#include "Oktra_High.h"\n'}, "", 1,
     "src/middle: a folder of sources that the `layers` line of src/layers.txt does not name"),
]


def write(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


# The scripts and the tools they start are not the module under test: a sanitizer runtime that
# pytest runs under (scripts/test preloads it) stays out of them.
PLAIN = {name: value for name, value in os.environ.items() if name != "LD_PRELOAD"}


def run(script, *arguments):
    return subprocess.run([sys.executable, str(ROOT / "scripts" / script), *arguments], capture_output=True,
                          text=True, timeout=120, env=PLAIN)


@pytest.mark.parametrize("changed,declarations,code,text", [case[1:] for case in LAYER_CASES],
                         ids=[case[0] for case in LAYER_CASES])
def test_check_layers(tmp_path, changed, declarations, code, text):
    write(tmp_path, {**FILES, **changed, "src/layers.txt": LAYERS + declarations})
    result = run("check-layers", "--root", str(tmp_path))
    assert (result.returncode, result.stderr) == (code, ""), result.stdout
    assert text in result.stdout


UNFORMATTED = "int  main( ) {return 0;}\n"


def test_check_format_finds_and_fixes(tmp_path):
    if shutil.which("git") is None:
        pytest.skip("git is not installed")
    for name in (".clang-format", "requirements-dev.txt"):
        shutil.copy(ROOT / name, tmp_path / name)
    write(tmp_path, {"src/a.cpp": UNFORMATTED, "src/b.h": "#pragma once\n", "src/untracked.cpp": UNFORMATTED,
                     "notes.txt": UNFORMATTED})
    subprocess.run(["git", "init", "-q", str(tmp_path)], check=True, env=PLAIN)
    subprocess.run(["git", "-C", str(tmp_path), "add", "src/a.cpp", "src/b.h", "notes.txt"], check=True, env=PLAIN)

    result = run("check-format", "--root", str(tmp_path))
    if result.returncode == 2:
        pytest.skip(result.stdout.strip())
    assert result.returncode == 1, result.stdout
    assert result.stdout.splitlines() == ["src/a.cpp:1: differs from .clang-format",
                                          "check-format: 1 of 2 files differ from .clang-format; "
                                          "scripts/check-format --fix rewrites them"]
    assert (tmp_path / "src/a.cpp").read_text() == UNFORMATTED

    result = run("check-format", "--fix", "--root", str(tmp_path))
    assert result.returncode == 0, result.stdout
    assert (tmp_path / "src/a.cpp").read_text() == "int main() {\n    return 0;\n}\n"
    assert (tmp_path / "src/untracked.cpp").read_text() == UNFORMATTED

    result = run("check-format", "--root", str(tmp_path))
    assert (result.returncode, result.stdout) == (0, "check-format: 2 files as .clang-format makes them\n")
