"""A first look at pyoktra: types with stable runtime ids, typed values, hashing."""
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
