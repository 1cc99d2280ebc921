"""The generator of the RPC packets refuses a packet list that does not match the operations: each
operation of the database interfaces but close and isClosed, and each attachment operation,
travels as exactly one call packet of its protocol, every call names an operation of its
protocol's interfaces, and every attachment mutation's operand kind is one a callback hands over;
no two packets share a class, a name or a packet ID. The compiler checked this before the C++ was
generated; now scripts/generate does, and these cases hold it to that."""

import importlib
import sys
from dataclasses import replace
from pathlib import Path

import pytest

CODEGEN = Path(__file__).resolve().parents[2] / "codegen"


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
