"""The remote database from Python: Database.connect and its companions against the test server
of tests/peers (a folder of database files), the checks the client makes before any traffic,
and a server that answers wrongly. The same program runs against a local file and against the
server (the `store` fixture)."""

import os
import shutil
import socket
import tempfile

import pytest

import pyoktra
from database_model import Model, runtime_error
from service_peer import peer_executable, start_peer, stop_peer

Database = pyoktra.Database


def executable():
    return peer_executable("oktra_database_peer", "OKTRA_DATABASE_PEER")


pytestmark = pytest.mark.skipif(executable() is None, reason="the test database server was not built")


class Server:
    """One running test server over a folder of databases; each call it receives is noted."""

    def __init__(self, names=(), definitions=None, fault=None, tcp=False):
        self.folder = tempfile.mkdtemp(prefix="oktra-database-")
        for name in names:
            database = Database.create(os.path.join(self.folder, name + ".db"))
            if definitions is not None:
                database.extend_definitions(definitions)
            database.close()
        self.path = os.path.join(self.folder, "peer.sock")
        self.log = os.path.join(self.folder, "calls.log")
        arguments = [executable(), "--folder", self.folder, "--log", self.log]
        arguments += ["--port", "0"] if tcp else ["--local", self.path]
        if fault:
            arguments += ["--fault", fault]
        try:
            self.process, self.address = start_peer(arguments, "the test server")
        except RuntimeError:
            shutil.rmtree(self.folder, ignore_errors=True)
            raise

    def calls(self):
        """The names of the calls received so far, and forgets them."""
        if not os.path.exists(self.log):
            return []
        with open(self.log) as log:
            names = log.read().split()
        os.remove(self.log)
        return names

    def file(self, name):
        return os.path.join(self.folder, name + ".db")

    def stop(self):
        stop_peer(self.process, self.folder)


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def server(model):
    running = Server(["db"], model.view)
    yield running
    running.stop()


def serving(model, fault):
    return Server(["db"], model.view, fault=fault)


@pytest.fixture(params=["file", "server"])
def store(request, tmp_path, model):
    """A database holding the model, as a local file or through the test server."""
    if request.param == "file":
        database = Database.create(str(tmp_path / "db.db"))
        database.extend_definitions(model.view)
        yield database
        database.close()
        return
    running = Server(["db"], model.view)
    database = Database.connect_local("db", running.path)
    yield database
    database.close()
    running.stop()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return str(probe.getsockname()[1])


# ---- connecting ------------------------------------------------------------------------------


def test_connect_with_nothing_listening_names_the_socket():
    with pytest.raises(pyoktra.OktraError) as caught:
        Database.connect("db", "127.0.0.1")
    assert str(caught.value).endswith("[Socket(127.0.0.1:54322)].")
    assert "the function connect failed with error " in str(caught.value)


def test_connect_selects_the_database_in_three_calls(server, model):
    database = Database.connect_local("db", server.path)
    assert server.calls() == ["CallSetDatabase", "CallDefinitions", "CallCodecName"]
    # The definitions and their digest are the cache's: no traffic.
    assert database.definitions_hexdigest() == Database.open(server.file("db")).definitions_hexdigest()
    assert server.calls() == []
    assert isinstance(database.databasing(), pyoktra.Databasing)


def test_connect_over_tcp_and_list():
    running = Server(["b", "a"], tcp=True)
    try:
        host, port = running.address.rsplit(":", 1)
        assert Database.databases(host, port) == ["a", "b"]
        assert pyoktra.DatabaseRemote.databases(host, port) == ["a", "b"]
        remote = pyoktra.DatabaseRemote.connect("a", host, port)
        assert isinstance(remote, pyoktra.DatabaseRemote) and remote.is_closed() is False
        remote.close()
        assert remote.is_closed() is True
    finally:
        running.stop()


def test_an_unknown_database_is_the_servers_error(server):
    component, domain, code, message = runtime_error(lambda: Database.connect_local("nope", server.path))
    assert (component, domain, code, message) == ("Oktra.DatabasePeer", "DatabasePeerErrors", 1,
                                                  "no database named nope.")
    # The refused connection is gone: the server sees its end (its log gains nothing more).
    assert server.calls() == ["CallSetDatabase"]


def test_a_server_without_databases_lists_none():
    running = Server()
    try:
        assert Database.databases_local(running.path) == []
        assert pyoktra.DatabaseRemote.databases_local(running.path) == []
    finally:
        running.stop()


# ---- checks before traffic -------------------------------------------------------------------


def test_refusals_before_any_traffic(server, model):
    database = Database.connect_local("db", server.path)
    server.calls()
    nil_key = model.counter.create_key(pyoktra.ValueUUId.INVALID)
    cases = [
        (lambda: database.get(model.counter, model.name.create_key()),
         ("TypeErrors", 110, "expected " + str(model.counter.type_key()) + ", got " + str(model.name.type_key())
          + " [Oktra::DatabaseRemoteRPCSideClient::get].")),
        (lambda: database.has(model.counter, nil_key),
         ("KeyErrors", 10, "the instanceId of the key is invalid [Oktra::DatabaseRemoteRPCSideClient::has].")),
        (lambda: database.delete(model.counter, nil_key),
         ("KeyErrors", 10, "the instanceId of the key is invalid [Oktra::DatabaseRemoteRPCSideClient::del].")),
    ]
    for call, expected in cases:
        _, domain, code, message = runtime_error(call)
        assert (domain, code, message) == expected
    assert server.calls() == []


def test_set_stops_at_the_first_missing_blob(server, model):
    database = Database.connect_local("db", server.path)
    layout = pyoktra.BlobLayout()
    ids = sorted([pyoktra.ValueBlobId(layout, pyoktra.ValueBlob(bytes([n]))) for n in (1, 2)], key=str)
    server.calls()
    database.begin_transaction()
    key = model.profile.create_key()
    _, domain, code, message = runtime_error(
        lambda: database.set(model.profile, key, {"name": "a", "picture": ids[0], "scores": []}))
    database.rollback()
    assert (domain, code) == ("DatabaseErrors", 11) and message.startswith("Missing blob ")
    assert server.calls() == ["CallBeginTransaction", "CallBlobInfo", "CallRollback"]
    assert database.keys(model.profile) == set()


# ---- one program, two stores -----------------------------------------------------------------


def test_documents_and_blobs_round_trip(store, model):
    key = model.counter.create_key()
    absent = store.get(model.counter, key)
    assert isinstance(absent, pyoktra.ValueOptional) and absent.is_nil()
    assert absent.type_optional() == model.counter.optional_document_type()
    store.begin_transaction()
    blob_id = store.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"0123456789"))
    assert store.set(model.counter, key, 7) is True
    profile_key = model.profile.create_key()
    assert store.set(model.profile, profile_key, {"name": "ada", "picture": blob_id, "scores": [1, 2]}) is True
    store.commit()
    assert store.get(model.counter, key).unwrap() == 7
    assert store.get(model.profile, profile_key).unwrap()["picture"] == blob_id
    assert store.keys(model.counter) == {key} and store.has(model.counter, key) is True
    assert bytes(store.read_blob(blob_id, 4, 3)) == b"3456"
    assert store.blob_ids() == {blob_id}
    store.begin_transaction()
    assert store.delete(model.counter, key) is True
    assert store.delete(model.counter, key) is False
    store.commit()
    assert store.keys(model.counter) == set()


def test_extend_definitions_refreshes_the_cache(store, model):
    more = pyoktra.Definitions()
    extra = more.create_concept(pyoktra.NameSpace(pyoktra.ValueUUId.create(), "extra"), "Extra")
    note = more.create_attachment(pyoktra.NameSpace(pyoktra.ValueUUId.create(), "extra"), "memo", extra,
                                  pyoktra.Type.STRING)
    before = store.definitions_hexdigest()
    store.extend_definitions(more.const())
    assert store.definitions_hexdigest() != before
    key = note.create_key()
    store.begin_transaction()
    assert store.set(note, key, "kept") is True
    store.commit()
    assert store.get(note, key).unwrap() == "kept"


# ---- a server that misbehaves ----------------------------------------------------------------


def test_answers_of_a_misbehaving_server(model):
    layout = pyoktra.BlobLayout()
    cases = {
        "wrong-return": (lambda db: db.uuid(),
                         ("RPCErrors", 10, "Expected return packet ReturnUUId, got packet ReturnBool.")),
        "short-blob": (lambda db: db.read_blob(pyoktra.ValueBlobId(layout, pyoktra.ValueBlob(bytes(10))), 10, 0),
                       None),
        "other-blob-id": (lambda db: db.create_blob(layout, pyoktra.ValueBlob(b"abc")), None),
    }
    for fault, (call, expected) in cases.items():
        running = serving(model, fault)
        try:
            db = Database.connect_local("db", running.path)
            if fault == "short-blob":
                db.begin_transaction()
                blob_id = db.create_blob(layout, pyoktra.ValueBlob(bytes(10)))
                db.commit()
                expected = ("SQLiteBlobErrors", 10, "Blob size mismatch for " + str(blob_id)
                            + " required 10, got 9 [Oktra::DatabaseRemoteRPCSideClient::readBlob].")
            if fault == "other-blob-id":
                db.begin_transaction()
            _, domain, code, message = runtime_error(lambda: call(db))
            if expected is None:
                assert (domain, code) == ("DatabaseRemoteErrors", 1), fault
            else:
                assert (domain, code, message) == expected, fault
            assert db.is_closed() is False  # a wrong answer leaves the link in step
        finally:
            running.stop()


def test_a_duplicated_key_is_kept_once(model):
    running = serving(model, "duplicate-key")
    try:
        db = Database.connect_local("db", running.path)
        key = model.counter.create_key()
        db.begin_transaction()
        db.set(model.counter, key, 1)
        db.commit()
        keys = db.keys(model.counter)
        assert keys == {key} and len(keys) == 1
    finally:
        running.stop()


def test_a_server_that_closes_mid_answer_closes_the_client(model):
    running = serving(model, "close-mid-answer")
    try:
        db = Database.connect_local("db", running.path)
        with pytest.raises(pyoktra.OktraError):
            db.documentation()
        assert db.is_closed() is True
        _, domain, code, _ = runtime_error(lambda: db.codec_name())
        assert (domain, code) == ("RPCErrors", 2)
        assert db.definitions_hexdigest()  # still the cache's
    finally:
        running.stop()
