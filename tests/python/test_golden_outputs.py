"""Every byte a broad sample makes, compared with the files under tests/data/golden that an
earlier build wrote: the KTL text and HTML renderings, the binary forms of the KTL model, of the
definitions, of types and of values in the three codecs, the HTML of types and values, and the
messages of the readers for cut and altered input. A change to the writers, readers, renderers
or parse nodes that is meant to keep the output must leave all of them as they are.

To write the files anew (only when an output is meant to change), run scripts/write-golden, which
runs this file with OKTRA_GOLDEN_WRITE in the environment (golden_files.py).
"""

import json
import re

import pytest

import golden_files
import pyoktra as p

GOLDEN = golden_files.DATA / "golden"
CODECS = ("StreamBinary", "StreamRaw", "StreamTokenBinary")

SOURCE = r'''namespace Geo {0c0c0c0c-0000-4000-8000-000000000001} {
"""anything placed"""
concept Thing;
concept Box is a Thing;
"""made of boxes"""
concept Crate is a Box;
"""stuff"""
club Stuff;
membership Stuff Thing;
membership Stuff Crate;
club Lonely;
"""colours"""
enum Color {
  """warm"""
  Red,
  Green,
  """cool"""
  Blue
};
enum Single { Only };
"""a point"""
struct Point {
  """x doc"""
  double x = 1.5;
  double y;
  float z = -2;
};
"""a shape"""
struct Shape {
  """the name"""
  string name = "<b>&amp; \"q\"";
  vec<float, 3> position = {1, 2, 3};
  mat<double, 2, 3> frame;
  tuple<int8, string, Color> triple = {-5, "hello", .Green};
  optional<uuid> maybe = {01234567-89ab-cdef-0123-456789abcdef};
  set<bool> flags = {true, false};
  xarray<Color> colors;
  key<Thing> owner;
  variant<int32, string, Point> choice;
  map<string, vector<Point>> pointsByName;
  vector<vec<int32, 2>> pairs = {{1, 2}, {3, 4}};
  vector<int64> numbers = {1, -2, 3};
  vector<string> words = {"a", "b"};
  any payload;
  blob data;
  blob_id dataId;
  commit_id commit;
  uint8 u8 = 255;
  uint16 u16 = 65535;
  uint32 u32 = 4294967295;
  uint64 u64 = 18446744073709551615;
  int16 i16 = -32768;
  int32 customerKey;
  int64 i64 = -9223372036854775808;
  bool enabled = true;
  Point origin;
};
"""the shape of a box"""
attachment<Box, Shape> Form;
attachment<Thing, vector<Color>> Palette;
attachment<Crate, map<uuid, Point>> Layout;
};
namespace Other {0d0d0d0d-0000-4000-8000-000000000002} {
concept Root;
concept Leaf is a Geo::Thing;
"""wraps"""
struct Wrapper { Geo::Shape shape; vector<Geo::Color> colors; set<string> names = {"x"}; };
enum Mode { On, Off };
attachment<Leaf, Wrapper> Wrapped;
attachment<Root, Mode> State;
attachment<Geo::Crate, string> Label;
};
"""geometry helpers"""
function_pool Geometry {41414141-4141-4141-4141-414141414141} {
  """area of a shape"""
  double area(Geo::Shape shape, double scale);
  void nothing();
  vector<Geo::Point> points(map<string, Geo::Color> colors, optional<Other::Wrapper> w);
};
function_pool Empty {43434343-4343-4343-4343-434343434343} {
};
"""photo work"""
attachment_function_pool Photos {42424242-4242-4242-4242-424242424242} {
  """mutating"""
  mutable void touch(Geo::Point p);
  string describe(key<Geo::Thing> k, tuple<int8, Geo::Color> t);
};
'''

# Sources the parser refuses, each for another reason: the messages locate the parse nodes.
BROKEN_SOURCES = {
    "recursive": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct A { optional<A> a; }; };",
    "unknown_type": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct A { Nope n; }; };",
    "twice": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { concept C; concept C; enum E { X, X }; };",
    "bad_default": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { enum E { X }; "
                   "struct A { int8 a = 300; E e = .Y; vec<float, 2> v = {1}; string s = 5; }; };",
    "membership": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { club K; concept C; membership C K; "
                  "membership K Z; };",
    "attachment": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct S { }; "
                  "attachment<S, int8> A; attachment<Q, int8> B; };",
    "pools": "function_pool P {41414141-4141-4141-4141-414141414141} { Missing f(int8 a); void f(); }; "
             "attachment_function_pool P {41414141-4141-4141-4141-414141414141} { mutable int8 g(key<X> k); };",
    "syntax": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct A { int8 }; };",
    "types": "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct A { vec<string, 2> a; "
             "mat<float, 0, 2> m; map<any, int8> k; set<vector<int8>> s; variant<int8, int8> v; }; };",
}


def codec(name):
    return p.Codec.query(name)


def hex_lines(data):
    data = bytes(data)
    return "".join(data[i:i + 32].hex() + "\n" for i in range(0, len(data), 32)).encode()


def message(error):
    # The process id and host lead every message; they are the run's, not the format's.
    return re.sub(r"^\[pid\(\d+\)@[^\]]*\]:", "", str(error))


def attempt(call):
    try:
        result = call()
    except p.OktraError as error:
        return "error " + message(error)
    except Exception as error:  # the messages of other exception kinds are the runtime's too
        return f"{type(error).__name__} {error}"
    return "ok " + (bytes(result).hex() if isinstance(result, p.ValueBlob) else str(result))


def parse(source):
    builder = p.KTLBuilder()
    builder.append("m.ktl", source)
    return builder.parse()


def cut_messages(data, decode):
    """The message of each cut of the bytes where it differs from the cut one shorter."""
    lines, last = [], None
    for length in range(len(data)):
        text = attempt(lambda: decode(p.ValueBlob(data[:length])))
        if text != last:
            lines.append(f"{length}: {text}\n")
            last = text
    return "".join(lines).encode()


def type_samples(definitions):
    types = list(definitions.types())
    by_name = {str(t): t for t in types}
    shape, point, color = by_name["Geo::Shape"], by_name["Geo::Point"], by_name["Geo::Color"]
    composites = [
        p.TypeVector(p.TypeVec(p.Type.INT32, 2)),
        p.TypeMat(p.Type.FLOAT, 4, 2),
        p.TypeTuple([p.Type.INT8, shape, p.TypeOptional(color)]),
        p.TypeVariant([p.Type.ANY, p.Type.BLOB, point]),
        p.TypeMap(p.Type.STRING, p.TypeSet(p.Type.UUID)),
        p.TypeXArray(p.TypeKey(by_name["Geo::Crate"])),
        p.TypeKey(by_name["Geo::Stuff"]),
        p.TypeKey(p.Type.ANY_CONCEPT),
    ]
    primitives = [getattr(p.Type, name) for name in (
        "ANY", "ANY_CONCEPT", "BLOB", "BLOB_ID", "BOOL", "COMMIT_ID", "DOUBLE", "FLOAT", "INT16", "INT32", "INT64",
        "INT8", "STRING", "UINT16", "UINT32", "UINT64", "UINT8", "UUID", "VOID")]
    fields = [field.type() for field in shape.fields()]
    return types + composites + primitives + fields


def value_samples(definitions):
    by_name = {str(t): t for t in definitions.types()}
    shape, point = by_name["Geo::Shape"], by_name["Geo::Point"]

    def at(x, y):
        return p.Value.create(point, {"x": x, "y": y, "z": 0.25})

    filled = p.Value.create(shape, {
        "name": "filled \u00e9", "choice": at(7, 8), "payload": p.ValueAny(at(1, 2)),
        "pointsByName": {"b": [at(1, 1)], "a": [at(2, 3), at(4, 5)]}, "numbers": [], "data": b"\x00\x01\xff",
        "flags": [True], "words": ["x", "", "zz"], "triple": [1, "one", ".Blue"], "maybe": None})
    # An xarray made in Python gets new position ids; these are fixed.
    form = json.loads(p.Value.json_encode(filled))
    first, second = "11111111-0000-0000-0000-000000000001", "11111111-0000-0000-0000-000000000002"
    form["colors"] = [[first, second, "00000000-0000-0000-0000-000000000000"], [],
                      {first: ".Red", second: ".Green"}]
    filled = p.Value.json_decode(json.dumps(form), shape, definitions)

    numbers = p.Value.create(p.TypeVector(p.Type.INT32), [5, -6, 7])
    numbers.append(8)
    numbers.insert(0, -1)
    numbers.remove(-6)
    numbers.resize(7)
    numbers.exchange(0, 6)
    points = p.Value.create(p.TypeVector(point), [at(1, 2)])
    points.extend(points)
    points.insert(1, at(3, 4))
    points.resize(5)
    points.pop()
    samples = [("default " + str(t), p.Value.create(t)) for t in definitions.types()
               if isinstance(t, (p.TypeStructure, p.TypeEnumeration))]
    samples += [
        ("filled shape", filled),
        ("numbers", numbers),
        ("points", points),
        ("floats", p.Value.create(p.TypeVector(p.Type.FLOAT), [0.5, -0.0, 1e30])),
        ("vecs", p.Value.create(p.TypeVector(p.TypeVec(p.Type.UINT16, 3)), [[1, 2, 3], [4, 5, 6]])),
        ("any nil", p.ValueAny()),
        ("any string", p.ValueAny("text")),
        ("map", p.Value.create(p.TypeMap(p.Type.INT64, p.Type.STRING), {3: "c", -1: "a"})),
        ("set", p.Value.create(p.TypeSet(p.Type.STRING), ["b", "a", ""])),
        ("tuple", p.Value.create(p.TypeTuple([p.Type.BOOL, p.Type.DOUBLE]), [False, 2.5])),
    ]
    return samples


def outputs():
    """Every output by the name of its golden file."""
    out = {}
    report, ktl, definitions = parse(SOURCE)
    assert not report.has_error(), [e.message() for e in report.errors()]

    # KTL text and HTML.
    for documentation in (False, True):
        for runtime_id in (False, True):
            suffix = f"d{int(documentation)}_r{int(runtime_id)}"
            out[f"ktl_text_{suffix}.ktl"] = ktl.to_ktl(show_documentation=documentation, show_runtime_id=runtime_id).encode()
            out[f"ktl_html_{suffix}.html"] = ktl.to_ktl(show_documentation=documentation, show_runtime_id=runtime_id,
                                                      html=True).encode()
    out["html_ktl_definitions.html"] = p.Html.ktl_definitions(ktl).encode()
    chosen = [a for a in ktl.attachments() if a.identifier().endswith((".Wrapped", ".Palette"))]
    out["ktl_text_chosen.ktl"] = ktl.to_ktl(show_runtime_id=True, attachments=chosen).encode()
    out["ktl_html_chosen.html"] = ktl.to_ktl(show_runtime_id=True, html=True, attachments=chosen).encode()
    converted = p.KTLDefinitions.from_definitions(definitions)
    out["ktl_text_from_definitions.ktl"] = converted.to_ktl(show_runtime_id=True).encode()
    out["ktl_model.json"] = ktl.json_encode().encode()

    for name in CODECS:
        out[f"ktl_model_{name}.hex"] = hex_lines(ktl.encode(stream_codec_instancing=codec(name)))
        blob = bytes(definitions.encode(stream_codec_instancing=codec(name)))
        out[f"definitions_{name}.hex"] = hex_lines(blob)
        again = p.Definitions.decode(p.ValueBlob(blob), stream_codec_instancing=codec(name)).const()
        assert bytes(again.encode(stream_codec_instancing=codec(name))) == blob

    # Types: each one's bytes in each codec and its HTML.
    lines = []
    for t in type_samples(definitions):
        forms = [bytes(p.Type.encode(t, stream_codec_instancing=codec(name))).hex() for name in CODECS]
        lines.append("\t".join([str(t)] + forms + [p.Html.type(t)]) + "\n")
    out["types.txt"] = "".join(lines).encode()

    # Values: bytes in each codec, read back packed and written again, HTML and JSON.
    lines = []
    for label, value in value_samples(definitions):
        lines.append(f"== {label}\n")
        for name in CODECS:
            blob = bytes(p.Value.encode(value, stream_codec_instancing=codec(name)))
            packed = p.Value.decode(p.ValueBlob(blob), value.type(), definitions, stream_codec_instancing=codec(name),
                                    pack_sized=True)
            assert bytes(p.Value.encode(packed, stream_codec_instancing=codec(name))) == blob
            lines.append(f"{name} {blob.hex()}\n")
        lines.append(p.Html.value(value) + "\n")
        lines.append(p.Html.value(value, True) + "\n")
        lines.append(p.Html.value_pretty(value) + "\n")
        lines.append(p.Html.value_pretty(value, True) + "\n")
        lines.append(p.Value.json_encode(value) + "\n")
    out["values.txt"] = "".join(lines).encode()

    # What the readers say about cut and altered bytes.
    for name in ("StreamBinary", "StreamTokenBinary"):
        blob = bytes(definitions.encode(stream_codec_instancing=codec(name)))
        out[f"definitions_cut_{name}.txt"] = cut_messages(
            blob, lambda b: p.Definitions.decode(b, stream_codec_instancing=codec(name)).const().hexdigest())
        shape = [t for t in definitions.types() if str(t) == "Other::Wrapper"][0]
        tuple_type = p.TypeTuple([p.TypeMap(p.Type.STRING, shape), p.TypeVec(p.Type.FLOAT, 2)])
        blob = bytes(p.Type.encode(tuple_type, stream_codec_instancing=codec(name)))
        out[f"type_cut_{name}.txt"] = cut_messages(
            blob, lambda b: p.Type.decode(b, definitions, stream_codec_instancing=codec(name)))
    binary = codec("StreamBinary")
    altered = []
    blob = bytearray(definitions.encode(stream_codec_instancing=binary))
    for offset, byte in ((8, 0xEE), (8, 21), (9, 0x55), (40, 0x01), (len(blob) - 1, 0x42)):
        changed = bytearray(blob)
        changed[offset] = byte
        altered.append(f"definitions {offset}={byte:#x}: " + attempt(
            lambda: p.Definitions.decode(p.ValueBlob(bytes(changed)), stream_codec_instancing=binary).const()
            .hexdigest()) + "\n")
    deep_types = bytes([TYPE_OPTIONAL]) * 300 + bytes([1])
    altered.append("type 0xee: " + attempt(lambda: p.Type.decode(p.ValueBlob(b"\xee"), definitions)) + "\n")
    altered.append("type deep: " + attempt(lambda: p.Type.decode(p.ValueBlob(deep_types), definitions)) + "\n")
    deep_definitions = (1).to_bytes(8, "little") + bytes([TYPE_OPTIONAL]) * 1100 + bytes([1]) + bytes(8)
    altered.append("definitions deep: " + attempt(
        lambda: p.Definitions.decode(p.ValueBlob(deep_definitions), stream_codec_instancing=binary)) + "\n")
    bad_count = (1).to_bytes(8, "little") + bytes([TYPE_TUPLE]) + (1 << 40).to_bytes(8, "little")
    altered.append("definitions count: " + attempt(
        lambda: p.Definitions.decode(p.ValueBlob(bad_count), stream_codec_instancing=binary)) + "\n")
    out["altered.txt"] = "".join(altered).encode()

    # The parser's messages.
    lines = []
    for label, source in BROKEN_SOURCES.items():
        report, _, _ = parse(source)
        for error in report.errors():
            lines.append(f"{label} {error.line()}:{error.pos()} {error.message()}\n")
    out["ktl_errors.txt"] = "".join(lines).encode()
    return out


def type_code(t):
    return bytes(p.Type.encode(t, stream_codec_instancing=codec("StreamBinary")))[0]


TYPE_OPTIONAL = type_code(p.TypeOptional(p.Type.INT8))
TYPE_TUPLE = type_code(p.TypeTuple([p.Type.INT8]))


@pytest.fixture(scope="module")
def made():
    return outputs()


def test_every_output_has_its_golden_file(made):
    assert sorted(made) == golden_files.held(GOLDEN, made)


@pytest.mark.parametrize("name", golden_files.names(GOLDEN))
def test_output_is_as_before(made, name):
    golden_files.compared()
    expected = (GOLDEN / name).read_bytes()
    actual = made.get(name)
    assert actual is not None, f"{name} is no longer made"
    if actual != expected:
        # The first differing line says where; the whole texts would drown it.
        for number, (a, e) in enumerate(zip(actual.splitlines(), expected.splitlines()), 1):
            assert a == e, f"{name} line {number}"
        assert actual == expected, f"{name}: the lengths differ"
