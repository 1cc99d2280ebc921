"""The generator of the RPC packets refuses a packet list that does not match the operations: each
operation of the database interfaces but close and isClosed, and each attachment operation,
travels as exactly one call packet of its protocol, every call names an operation of its
protocol's interfaces, and every attachment mutation's operand kind is one a callback hands over;
no two packets share a class, a name or a packet ID. The compiler checked this before the C++ was
generated; now scripts/generate does, and these cases hold it to that."""

import importlib
import os
import re
import shutil
import subprocess
import sys
from dataclasses import replace
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
CODEGEN = ROOT / "codegen"


@pytest.fixture
def generator(monkeypatch):
    monkeypatch.syspath_prepend(str(CODEGEN))
    for name in ("packets", "gen_packets"):
        sys.modules.pop(name, None)
    module = importlib.import_module("gen_packets")
    yield module
    for name in ("packets", "gen_packets"):
        sys.modules.pop(name, None)


def without(packets, cls):
    return [p for p in packets if p.cls != cls]


def doubled(packets, cls):
    twin = next(p for p in packets if p.cls == cls)
    return packets + [twin._replace(cls=cls + "Again", name=twin.name + "Again",
                                    packet_id="00000000-0000-4000-8000-000000000001")]


def renamed(packets, cls, operation):
    return [p._replace(operation=operation) if p.cls == cls else p for p in packets]


CASES = [
    ("a missing call", lambda ps: without(ps, "CallBlobInfo"), "blobInfo of Databasing has 0 call packets"),
    ("a second call", lambda ps: doubled(ps, "CallBlobInfo"), "blobInfo of Databasing has 2 call packets"),
    ("a call of no operation", lambda ps: renamed(ps, "CallPing", "commitIdz"),
     "names commitIdz, no operation of CommitDatabasing"),
    ("a local operation sent", lambda ps: renamed(ps, "CallDatabases", "close"), "close of Databasing acts on the client"),
    ("a missing callback", lambda ps: without(ps, "CallAttachmentMutatingUnionInMap"),
     'unionInMap of AttachmentMutating has 0 call packets in "RemoteService"'),
    ("a second callback", lambda ps: doubled(ps, "CallAttachmentGettingHas"),
     'has of AttachmentGetting has 2 call packets in "RemoteService"'),
    ("a callback of no attachment operation",
     lambda ps: renamed(doubled(ps, "CallAttachmentGettingKeys"), "CallAttachmentGettingKeysAgain", "blobInfo"),
     "names blobInfo, no operation of AttachmentGetting or AttachmentMutating"),
    ("a repeated packet ID", lambda ps: [p._replace(packet_id=ps[0].packet_id) if p.cls == "CallPing" else p
                                         for p in ps], "CallPing repeats the packet ID of ThrowError"),
    ("an answer that is no packet", lambda ps: [p._replace(answer="ReturnNothingAtAll") if p.cls == "CallPing" else p
                                                for p in ps], "answers with ReturnNothingAtAll"),
]


def test_the_list_as_it_is_generates(generator):
    outputs = generator.outputs()
    assert "class RPCPacketCallBlobInfo final" in outputs["src/rpc/Oktra_RPCPackets.h"]


@pytest.mark.parametrize("change, message", [(change, message) for _, change, message in CASES],
                         ids=[name for name, _, _ in CASES])
def test_a_list_out_of_step_is_refused(generator, monkeypatch, change, message):
    monkeypatch.setattr(generator, "PACKETS", change(generator.PACKETS))
    with pytest.raises(SystemExit, match=message):
        generator.outputs()


def test_an_operand_no_callback_hands_over_is_refused(generator, monkeypatch):
    mutations = generator.operations.ATTACHMENT_MUTATING
    changed = [replace(op, operand="Tuple") if op.name == "unionInSet" else op for op in mutations]
    monkeypatch.setattr(generator.operations, "ATTACHMENT_MUTATING", changed)
    with pytest.raises(SystemExit, match="unionInSet checks its operand as Tuple"):
        generator.outputs()


# scripts/generate on a copy of what it reads, every generated file of the copy made stale: a run
# that writes anything changes one. A refused description leaves them all as they were, and the
# refusal is one line naming the description, its row and the fault.
GENERATOR_INPUTS = ("codegen", "scripts/generate", "scripts/check-format", ".clang-format", "requirements-dev.txt",
                    "src/rpc/Oktra_RPCPacketForms.h")
STALE = "stale\n"
# The scripts and the tools they start are not the module under test (scripts/test may preload a
# sanitizer runtime into pytest).
PLAIN = {name: value for name, value in os.environ.items() if name != "LD_PRELOAD"}


# The first line of a generated file: the descriptions it comes from, and its generator.
HEADING = re.compile(r"// Generated from codegen/(operations|packets)\.py(, codegen/operations\.py)? by "
                     r"codegen/gen_\w+\.py \(scripts/generate\); do not edit\.")


def generated_files():
    """The generated files of the tree: those whose first line names the descriptions they come from."""
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z"], check=True, capture_output=True).stdout
    names = [name for name in listed.decode().split("\0") if name.endswith((".h", ".cpp"))]
    return sorted(name for name in names if (ROOT / name).is_file()
                  and (ROOT / name).read_text().startswith("// Generated from codegen/"))


@pytest.fixture
def tree(tmp_path):
    if shutil.which("git") is None:
        pytest.skip("git is not installed")
    for name in GENERATOR_INPUTS:
        source, target = ROOT / name, tmp_path / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.is_dir():
            shutil.copytree(source, target, ignore=shutil.ignore_patterns("__pycache__"))
        else:
            shutil.copy2(source, target)
    generated = generated_files()
    for name in generated:
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_text(STALE)
    return tmp_path, generated


def generate(root):
    result = subprocess.run([sys.executable, str(root / "codegen" / "generate.py")], capture_output=True, text=True,
                            timeout=120, env=PLAIN)
    if result.returncode == 2:
        pytest.skip(result.stderr.strip())
    return result


def every_file(root):
    return {path.relative_to(root).as_posix(): path.read_bytes() for path in root.rglob("*")
            if path.is_file() and "__pycache__" not in path.parts}


def test_a_copy_generates_the_tree(tree):
    root, generated = tree
    result = generate(root)
    assert (result.returncode, result.stderr) == (0, ""), result.stderr
    assert len(generated) > 20
    for name in generated:
        text = (root / name).read_text()
        assert text == (ROOT / name).read_text(), name
        assert HEADING.fullmatch(text.splitlines()[0]), name


REFUSALS = [
    # (id, description, its text, changed to, the one line of the refusal)
    ("an unknown Python class", "operations.py", 'py={"CommitDatabasing": Py("Return a CommitData or None.")}',
     'py={"CommitDatabasng": Py("Return a CommitData or None.")}',
     "codegen/operations.py: the row commitData of COMMIT_DATABASING names CommitDatabasng in py, which is no "
     "class of PY_CLASSES"),
    ("a doubled operation", "operations.py", 'Op("lastCommitId", "last_commit_id"', 'Op("firstCommitId", "last_commit_id"',
     "codegen/operations.py: COMMIT_DATABASING has 2 rows named firstCommitId"),
    ("an undefined field form", "packets.py", '"describeCommitId(commitId())", fields=[("CommitId", "commitId")]),\n'
     '    Packet("CallCommitDataAll"', '"describeCommitId(commitId())", fields=[("CommitIdent", "commitId")]),\n'
     '    Packet("CallCommitDataAll"',
     "codegen/packets.py: CallCommitData carries commitId as CommitIdent, a field form "
     "src/rpc/Oktra_RPCPacketForms.h does not define"),
    # Refused after the operations' files are made: none of them is written.
    ("a doubled packet name", "packets.py", 'Packet("CallLastCommitId", "CallLastCommitId"',
     'Packet("CallLastCommitId", "CallFirstCommitId"',
     "codegen/packets.py: CallLastCommitId repeats the name of CallFirstCommitId"),
]


@pytest.mark.parametrize("description, text, changed, message", [case[1:] for case in REFUSALS],
                         ids=[case[0] for case in REFUSALS])
def test_a_refused_description_leaves_the_tree(tree, description, text, changed, message):
    root, _ = tree
    path = root / "codegen" / description
    source = path.read_text()
    assert source.count(text) == 1
    path.write_text(source.replace(text, changed))
    before = every_file(root)
    result = generate(root)
    assert (result.returncode, result.stdout, result.stderr) == (1, "", message + "\n")
    assert every_file(root) == before
