"""The binary forms of a Definitions registry from Python: encode and write on the view, decode
and read on Definitions, under every codec, and the refusal of altered or cut bytes."""

import pytest

import pyoktra
from pyoktra import (Codec, Definitions, NameSpace, Type, TypeEnumerationDescriptor, TypeStructureDescriptor,
                     ValueBlob, ValueEnumeration, ValueUUId)

OktraError = pyoktra.OktraError

CODECS = ("StreamBinary", "StreamTokenBinary", "StreamRaw")


def codec(name):
    return Codec.check(name)


def model():
    """A concept with a parent, clubs of 0 and 2 members, an enumeration, a structure using another
    structure and an enumeration field with a default, and an attachment keyed by any_concept."""
    d = Definitions()
    geo = NameSpace(ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo")
    thing = d.create_concept(geo, "Thing", documentation="anything")
    user = d.create_concept(geo, "User", parent=thing)
    d.create_club(geo, "Nobody")
    players = d.create_club(geo, "Players", documentation="who plays")
    d.create_membership(players, thing)
    d.create_membership(players, user)
    cases = TypeEnumerationDescriptor("Color")
    for case in ("Red", "Green", "Turquoise"):
        cases.add_case(case)
    color = d.create_enumeration(geo, cases)
    point = TypeStructureDescriptor("Point")
    point.add_field("x", pyoktra.ValueInt32(1))
    point.add_field("tags", pyoktra.TypeVector(Type.STRING))
    point_type = d.create_structure(geo, point)
    shape = TypeStructureDescriptor("Shape")
    shape.add_field("origin", point_type)
    shape.add_field("color", ValueEnumeration(color, "geo::Color.Green"), "the fill")
    shape_type = d.create_structure(geo, shape)
    d.create_attachment(geo, "shape", Type.ANY_CONCEPT, shape_type, documentation="drawn")
    d.create_attachment(geo, "name", user, Type.STRING)
    return d


def summary(view):
    return (view.hexdigest(), [repr(t) for t in view.types()], [repr(a) for a in view.attachments()],
            [sorted(repr(m) for m in c.members()) for c in view.clubs()])


def test_empty_registry_bytes():
    view = Definitions().const()
    assert bytes(view.encode(stream_codec_instancing=codec("StreamBinary"))) == bytes(16)
    token = b"\x04" + bytes(8)
    assert bytes(view.encode()) == token * 2
    assert view.encode(stream_codec_instancing=codec("StreamTokenBinary")) == view.encode()
    for name in CODECS:
        again = Definitions.decode(view.encode(stream_codec_instancing=codec(name)), stream_codec_instancing=codec(name))
        assert isinstance(again, Definitions) and again.const().types() == []


@pytest.mark.parametrize("name", CODECS)
def test_encode_decode_encode_is_identical(name):
    view = model().const()
    c = codec(name)
    blob = view.encode(stream_codec_instancing=c)
    assert isinstance(blob, ValueBlob)
    again = Definitions.decode(blob, stream_codec_instancing=c)
    assert again.const().encode(stream_codec_instancing=c) == blob
    assert summary(again.const()) == summary(view)
    assert again.const().is_equal(view) and view.contains(again.const())
    shape = again.const().query_types("Shape")[0]
    assert shape.check("color").default_value() == ValueEnumeration(shape.check("color").type(), "geo::Color.Green")


def test_default_codec_is_the_token_form():
    view = model().const()
    blob = view.encode()
    assert blob == view.encode(stream_codec_instancing=codec("StreamTokenBinary"))
    assert blob != view.encode(stream_codec_instancing=codec("StreamBinary"))
    assert Definitions.decode(view.encode()).const().hexdigest() == view.hexdigest()
    assert Definitions.decode(blob=blob).const().encode() == blob
    # The other forms are not read as the token form.
    with pytest.raises(OktraError):
        Definitions.decode(view.encode(stream_codec_instancing=codec("StreamBinary")))


def test_decoded_registry_is_independent():
    view = model().const()
    again = Definitions.decode(view.encode())
    again.create_concept(NameSpace(ValueUUId.create(), "more"), "Extra")
    assert len(again.const().concepts()) == 3 and len(view.concepts()) == 2
    assert not view.contains(again.const()) and again.const().contains(view)


@pytest.mark.parametrize("name", CODECS)
def test_write_and_read_through_stream_blobs(name):
    view = model().const()
    sink = pyoktra.StreamWriterBlob()
    writer = getattr(pyoktra, name + "Writer")(sink.stream_raw_writing())
    assert view.write(writer.stream_writing()) is None
    view.write(stream_writing=writer.stream_writing())  # a second registry after the first
    assert sink.blob() == ValueBlob(bytes(view.encode(stream_codec_instancing=codec(name))) * 2)
    source = pyoktra.StreamReaderBlob(sink.blob()).stream_raw_reading()
    reader = getattr(pyoktra, name + "Reader")(source).stream_reading()
    first = Definitions.read(reader)
    second = Definitions.read(stream_reading=reader)
    assert summary(first.const()) == summary(second.const()) == summary(view)
    with pytest.raises(OktraError):
        Definitions.read(reader)  # nothing left


def test_arguments_are_checked():
    view = model().const()
    for call in (lambda: view.encode(codec("StreamBinary")),  # keyword only
                 lambda: view.encode(stream_codec_instancing=None),
                 lambda: view.write(None),
                 lambda: view.write(pyoktra.StreamWriterBlob()),
                 lambda: Definitions.decode(bytes(view.encode())),
                 lambda: Definitions.decode(view.encode(), codec("StreamTokenBinary")),
                 lambda: Definitions.read(view.encode())):
        with pytest.raises(TypeError):
            call()
    assert not hasattr(Definitions(), "encode") and not hasattr(view, "decode")


@pytest.mark.parametrize("name", CODECS)
def test_altered_case_name_is_refused(name):
    blob = bytes(model().const().encode(stream_codec_instancing=codec(name)))
    assert blob.count(b"Turquoise") == 1
    altered = ValueBlob(blob.replace(b"Turquoise", b"Turquoisf"))
    with pytest.raises(OktraError, match=":TypeErrors:86:mismatch runtime ID for"):
        Definitions.decode(altered, stream_codec_instancing=codec(name))


@pytest.mark.parametrize("name", CODECS)
def test_cut_bytes_are_refused(name):
    blob = bytes(model().const().encode(stream_codec_instancing=codec(name)))
    for size in range(len(blob)):
        with pytest.raises(OktraError, match=":StreamErrors:2:Prematurely reached the end of the stream"):
            Definitions.decode(ValueBlob(blob[:size]), stream_codec_instancing=codec(name))
