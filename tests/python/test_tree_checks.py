"""The checks CI runs over the source tree, each on a tiny tree of its own: scripts/check-layers
refuses an include that runs up a layer unless it is declared, and a declaration that is wrong or
no longer true."""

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
]


def write(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(script, *arguments):
    return subprocess.run([sys.executable, str(ROOT / "scripts" / script), *arguments], capture_output=True,
                          text=True, timeout=120)


@pytest.mark.parametrize("changed,declarations,code,text", [case[1:] for case in LAYER_CASES],
                         ids=[case[0] for case in LAYER_CASES])
def test_check_layers(tmp_path, changed, declarations, code, text):
    write(tmp_path, {**FILES, **changed, "src/layers.txt": LAYERS + declarations})
    result = run("check-layers", "--root", str(tmp_path))
    assert (result.returncode, result.stderr) == (code, ""), result.stdout
    assert text in result.stdout
