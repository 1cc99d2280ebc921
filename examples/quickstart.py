"""A first look at pyoktra: types with stable runtime ids, typed values, hashing, a data model in
KTL and its documents in bytes and JSON."""
import pyoktra
from pyoktra import Type, TypeMap, TypeVector, NameSpace, ValueInt32, ValueString, ValueBlob, ValueUUId, HashSHA1

print("pyoktra", pyoktra.version())

# Types are identified by runtime ids that are the same in every process.
scores = TypeMap(Type.STRING, TypeVector(Type.INT32))
print(repr(scores), scores.runtime_id().encoded())

# Values are typed: a Python object is checked against the type at once.
print(repr(ValueInt32(42)), ValueString("hello").encoded())
try:
    ValueInt32(2**31)
except pyoktra.OktraError as error:
    print("refused:", str(error).split(":", 5)[-1])

# Identifiers and blobs.
print(ValueUUId("6F9619FF-8B86-D011-B42D-00C04FC964FF").encoded())
blob = ValueBlob(b"abc")
print(len(blob), blob.base64_encode(), HashSHA1.hash(blob))
print(repr(NameSpace.GLOBAL))

# Containers take native Python data, checked against their types.
inventory = pyoktra.ValueMap(scores, {"b": [3, 4], "a": [1, 2]})
print(repr(inventory), len(inventory), inventory["a"])
try:
    pyoktra.ValueMap(scores, {"c": ["x"]})
except pyoktra.OktraError as error:
    print("refused:", str(error).split(":", 5)[-1])

# A data model written in KTL: parsed, checked and turned into a registry of types.
builder = pyoktra.KTLBuilder()
builder.append("game.ktl", """
namespace Game {0a1b2c3d-0000-4000-8000-00000000abcd} {
concept Player;
enum Color { Red, Green, Blue };
struct Profile {
  string name;
  Color color = .Green;
  vector<int32> scores;
};
attachment<Player, Profile> profile;
};
""")
report, ktl, definitions = builder.parse()
print("KTL errors:", [repr(e) for e in report.errors()])
profile_type = definitions.structures()[0]
print(repr(profile_type), [a.identifier() for a in definitions.attachments()])

# A document of the model from plain Python data, in bytes, in JSON and back.
profile = pyoktra.Value.create(profile_type, {"name": "Ada", "scores": [3, 5]})
data = pyoktra.Value.encode(profile)
print(repr(profile), data.encoded().hex())
print(pyoktra.Value.json_encode(profile))
assert pyoktra.Value.decode(data, profile_type, definitions) == profile
print(pyoktra.Value.dumps(pyoktra.Value.decode(data, profile_type, definitions)))

# Mistakes in a source are reported at their place.
builder = pyoktra.KTLBuilder()
builder.append("bad.ktl", "namespace G {0a1b2c3d-0000-4000-8000-00000000abcd} {\nstruct S { int8 x; int8 x; };\n};")
print([repr(e) for e in builder.parse()[0].errors()])
