"""A remote service from Python, against the test service of tests/peers started as a process:
connecting over a local socket and TCP, the pools and functions as attributes, calls and their
refusals, attachment functions whose callbacks read and change a mutable commit state, and a
service that is closed, goes away, or answers the handshake wrongly."""

import pytest

import pyoktra
import service_peer

pytestmark = pytest.mark.skipif(service_peer.executable() is None, reason="the test service is not built")

Exception_ = Exception  # the built-in one, raised for calls through a closed service


@pytest.fixture(scope="module")
def peer():
    running = service_peer.Peer()
    yield running
    running.stop()


@pytest.fixture
def connected(peer):
    service, definitions = peer.connect()
    yield service, definitions
    service.close()


@pytest.fixture
def svc(connected):
    return connected[0]


class Caller:
    """A mutable commit state over the caller's definitions (which the handshake extended with
    the service's), and a key of the service's item concept."""

    def __init__(self, service, definitions):
        database = pyoktra.CommitDatabase.create_in_memory()
        database.extend_definitions(definitions.const())
        self.state = pyoktra.CommitMutableState(database.initial_state())
        self.note = service.definitions().attachments()[0]
        self.key = self.note.create_key()
        self.notes = service.attachment_pools.notes

    @property
    def mutating(self):
        return self.state.attachment_mutating()

    def mutations(self):
        return len(self.state.mutations().all_opcodes())

    def title(self):
        return self.document()["title"]

    def document(self):
        return self.state.attachment_getting().get(self.note, self.key).unwrap()


@pytest.fixture
def caller(connected):
    return Caller(*connected)


def test_connect_local_extends_the_callers_definitions(connected):
    service, definitions = connected
    names = [str(a) for a in definitions.const().attachments()]
    assert names == ["attachment<Item, Note> Peer::note"]
    assert [str(a) for a in service.definitions().attachments()] == names
    assert not service.is_closed()
    assert service.peername().isdigit()


def test_connect_over_tcp():
    running = service_peer.Peer(tcp=True)
    try:
        host, port = running.host_and_port()
        service = pyoktra.ServiceRemote.connect(host, port, pyoktra.Definitions())
        assert service.pools.math.add(2, 3) == 5
        assert service.peername() == running.address
        assert service.sockname().startswith("127.0.0.1:")
        service.close()
    finally:
        running.stop()


def test_pools_and_their_lookups(svc):
    assert [p.name() for p in svc.function_pools()] == ["math", "math", "text"]
    assert [p.name() for p in svc.attachment_function_pools()] == ["notes"]
    assert dir(svc.pools) == ["math", "math", "text"]
    assert dir(svc.attachment_pools) == ["notes"]
    # Of two pools named alike, the name finds the first; each id its own.
    assert dir(svc.pools.math) == ["add", "add", "fail", "zero"]
    assert dir(svc.function_pool_funcs(pyoktra.ValueUUId(service_peer.MATH_AGAIN))) == ["sub"]
    assert type(svc.function_pool_funcs("text")) is pyoktra.ServiceRemoteFunctionPoolFunctions
    assert type(svc.attachment_function_pool_funcs(pyoktra.ValueUUId(service_peer.NOTES))) is \
        pyoktra.ServiceRemoteAttachmentFunctionPoolFunctions
    assert svc.function_pool_funcs("nothing") is None
    assert svc.attachment_function_pool_funcs("math") is None
    with pytest.raises(AttributeError):
        svc.pools.nothing
    with pytest.raises(TypeError, match="^pool_id_or_name must be str or uuid, not int$"):
        svc.function_pool_funcs(1)
    with pytest.raises(TypeError, match="^pool_id_or_name must be str or uuid, not bytes$"):
        svc.attachment_function_pool_funcs(b"notes")


def test_pool_records(svc):
    math = svc.function_pools()[0]
    assert math.uuid() == pyoktra.ValueUUId(service_peer.MATH)
    assert (math.name(), math.documentation()) == ("math", "Arithmetic.")
    assert [repr(f) for f in math.functions()] == [
        "add(a: int32, b: int32) -> int32", "add(a: string) -> string", "zero() -> int32", "fail() -> int32"]
    assert repr(math.query("add")) == "add(a: int32, b: int32) -> int32"
    assert math.query("Add") is None
    assert math.check("zero").prototype().return_type() == pyoktra.Type.INT32
    with pytest.raises(pyoktra.OktraError, match="ServiceRemoteFunctionPool:FunctionErrors:1:unregistered function nope"):
        math.check("nope")
    notes = svc.attachment_function_pools()[0]
    assert notes.check("touch").documentation() == "Writes a note and reads it back."
    with pytest.raises(pyoktra.OktraError, match="ServiceRemoteAttachmentFunctionPool:FunctionErrors:1:"):
        notes.check("nope")
    texts = {repr(f).split("(")[0]: (f.is_mutable(), repr(f)) for f in notes.functions()}
    assert texts["rename"] == (True, "rename(attachmentMutating: attachmentMutating, label: string) -> string")
    assert texts["reset"] == (False, "reset(attachmentGetting: attachmentGetting) -> int32")
    assert texts["peek"] == (False, "peek(attachmentGetting: attachmentGetting, item: key<Peer::Item>) -> string")


def test_function_objects(svc):
    add = svc.pools.math.add
    assert repr(add) == "add(a: int32, b: int32) -> int32\nAdds."
    assert repr(svc.pools.math.zero) == "zero() -> int32"
    assert repr(svc.attachment_pools.notes.reset) == "reset(attachmentGetting: attachmentGetting) -> int32\nAnswers at once."
    assert add.service().sockname() == svc.sockname()
    assert add.pool().uuid() == pyoktra.ValueUUId(service_peer.MATH)
    assert repr(add.function()) == "add(a: int32, b: int32) -> int32"
    assert svc.pools.math["add"].function().documentation() == "Adds."
    assert svc.attachment_pools.notes.touch.pool().name() == "notes"
    with pytest.raises(ValueError, match="^'nope' is not a registered function$"):
        svc.pools.math["nope"]
    with pytest.raises(AttributeError):
        svc.pools.math.nope
    with pytest.raises(TypeError, match="^key must be str, not int$"):
        svc.pools.math[1]


@pytest.mark.parametrize("call,expected", [
    (lambda s: s.pools.math.add(2, 3), 5),
    (lambda s: s.pools.math.zero(), 42),
    (lambda s: s.pools.text.upper("abc"), "ABC"),
    (lambda s: s.function_pool_funcs(pyoktra.ValueUUId(service_peer.MATH_AGAIN)).sub(7, 2), 5),
    # Keywords are not looked at.
    (lambda s: s.pools.math.zero(x=1), 42),
    (lambda s: s.pools.math.add(2, 3, c=4), 5),
])
def test_calls(svc, call, expected):
    assert call(svc) == expected


@pytest.mark.parametrize("call,error,text", [
    (lambda s: s.pools.math.add(1), TypeError, r"^add\(\) takes 2 argument\(s\) but 1 were given$"),
    (lambda s: s.pools.math.add(2, b=3), TypeError, r"^add\(\) takes 2 argument\(s\) but 1 were given$"),
    (lambda s: s.pools.math.add("a", 1), pyoktra.OktraError, "while decoding 'add.argument.a.int32'"),
    (lambda s: s.pools.math.fail(), pyoktra.OktraError, ":Peer.Math:MathErrors:7:refused by the peer$"),
    (lambda s: s.pools.text.liar(), pyoktra.OktraError, ":StreamErrors:"),
    (lambda s: s.attachment_pools.notes.reset(), TypeError, r"^reset\(\) takes 1 argument\(s\) but 0 were given$"),
])
def test_call_refusals_leave_the_service_open(svc, call, error, text):
    with pytest.raises(error, match=text):
        call(svc)
    assert not svc.is_closed()
    assert svc.pools.math.add(1, 1) == 2


def test_attachment_functions_change_the_callers_state(caller):
    outcomes = caller.notes.touch(caller.mutating, caller.key, "hello")
    assert outcomes.split("; ")[:2] == ["false", "ok"]
    assert caller.title() == "hello"
    assert caller.mutations() == 1
    # Read back through the callbacks: what the service saw is what the state holds.
    assert "title='hello'" in outcomes and str(caller.key.instance_id()) in outcomes


def test_every_callback_once(caller):
    outcomes = caller.notes.everything(caller.mutating, caller.key).split("; ")
    assert outcomes[:12] == ["ok"] * 12
    assert outcomes[12] == "true"
    assert outcomes[13] == "Optional({title='updated', tags={'a', 'b'}, counts={'x': 5}, lines=['uno']})"
    document = caller.document()
    assert document["tags"] == {"a", "b"} and document["counts"] == {"x": 5}


@pytest.mark.parametrize("function,outcomes,title", [
    # An attachment nobody announced: answered with the error, the call goes on.
    ("stray", "TypeErrors 85; TypeErrors 85; ok", "after stray"),
    # Values and paths that do not fit the caller's definitions: refused, nothing recorded.
    ("faulty", "TypeErrors 110; TypeErrors 41; TypeErrors 110; TypeErrors 110; TypeErrors 85; StreamErrors 11; ok",
     "survived"),
])
def test_refused_callbacks_change_nothing(caller, function, outcomes, title):
    assert getattr(caller.notes, function)(caller.mutating, caller.key) == outcomes
    assert caller.mutations() == 1
    assert caller.title() == title


def test_a_reading_function_may_not_mutate(caller):
    caller.notes.touch(caller.mutating, caller.key, "mine")
    assert caller.notes.peek(caller.mutating, caller.key).split("; ")[2:] == ["ServiceErrors 4", "ServiceErrors 4"]
    assert caller.mutations() == 1
    assert caller.title() == "mine"


def test_a_storm_of_callbacks(caller):
    assert caller.notes.storm(caller.mutating, caller.key, 10000) == 10000
    assert caller.title() == "storm 10000"


def test_attachment_argument_refusals(caller):
    notes = caller.notes
    with pytest.raises(TypeError, match=r"^touch\(\) takes 3 argument\(s\) but 2 were given$"):
        notes.touch(caller.mutating, caller.key)
    getting = caller.state.attachment_getting()
    for first in (getting, 1):
        with pytest.raises(TypeError, match=r"^peek\(attachmentGetting: attachmentGetting, item: key<Peer::Item>\) "
                                            r"-> string: arg one must be attachmentMutating$"):
            notes.peek(first, caller.key)
    assert notes.reset(caller.mutating) == 0
    assert notes.rename(caller.mutating, "label") == "label"
    assert caller.mutations() == 0


def test_a_closed_service_refuses_calls_and_keeps_its_listings(peer):
    service, _ = peer.connect()
    add = service.pools.math.add
    service.close()
    service.close()
    assert service.is_closed()
    message = f"^the connection to the server '{service.sockname()}' is no longer open$"
    for call in (lambda: add(1, 2), lambda: service.pools.math.add(1, 2), lambda: service.pools.math.zero()):
        with pytest.raises(Exception_, match=message) as raised:
            call()
        assert type(raised.value) is Exception_
    assert [p.name() for p in service.function_pools()] == ["math", "math", "text"]
    assert dir(service.pools.math) == ["add", "add", "fail", "zero"]
    assert repr(add) == "add(a: int32, b: int32) -> int32\nAdds."


def test_a_service_that_goes_away_mid_call_closes_the_client(peer):
    service, definitions = peer.connect()
    caller = Caller(service, definitions)
    with pytest.raises(pyoktra.OktraError, match="RPCErrors:2:"):
        caller.notes.vanish(caller.mutating, caller.key)
    assert caller.mutations() == 1
    assert service.is_closed()
    with pytest.raises(Exception_, match="is no longer open"):
        service.pools.math.add(1, 2)


def test_a_call_to_a_service_that_is_gone_closes_the_client():
    running = service_peer.Peer()
    service, _ = running.connect()
    running.stop()
    with pytest.raises(pyoktra.OktraError):
        service.pools.math.add(1, 2)
    assert service.is_closed()
    with pytest.raises(Exception_, match="is no longer open"):
        service.pools.math.add(1, 2)


def test_a_wrong_answer_to_the_handshake():
    running = service_peer.Peer(handshake="void")
    try:
        definitions = pyoktra.Definitions()
        with pytest.raises(pyoktra.OktraError, match=r":Oktra\.ServiceRemoteRPCSideClient:RPCErrors:11:Expected return packet "
                                                     r"ReturnServiceFunctionPool, got packetId "
                                                     r"\{2849cd83-ba8d-4619-9bd5-0100ed1d52f7\}\.$"):
            pyoktra.ServiceRemote.connect_local(running.path, definitions)
        assert definitions.const().attachments() == []
    finally:
        running.stop()


def test_ktl_definitions_of_the_service(svc):
    ktl = svc.to_ktl_definitions()
    assert [p.name() for p in ktl.function_pools()] == ["math", "math", "text"]
    assert [p.uuid() for p in ktl.function_pools()][1] == pyoktra.ValueUUId(service_peer.MATH_AGAIN)
    notes = ktl.attachment_function_pools()[0]
    assert [(f.prototype().name(), f.is_mutable()) for f in notes.functions()][:2] == [("touch", True), ("peek", False)]
    assert [s.type_name().name() for s in ktl.structures()] == ["Note"]
    assert len(ktl.attachments()) == 1
