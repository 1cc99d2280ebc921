#pragma once
// Plain Python data back into a value of a given type: the reader of what `Value.dumps` writes
// (keys as pairs of identifier texts, maps as dicts or lists of pairs, xarrays as triples,
// enumerations as text, structures as dicts of fields). The scalar kinds go through the typed
// decoder's converters; the path is the typed decoder's, so its errors name the place.

#include <Python.h>

#include <memory>

namespace Oktra {
class DefinitionsLookup;
class Type;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

class P_OktraDecoder;

namespace P_OktraDeepDecoder {

// The definitions resolve the concepts of keys. Throws the decoder's errors; a Python error
// left pending travels as PythonErrorSet.
std::shared_ptr<Value> decodeValue(P_OktraDecoder& path, PyObject* object, const std::shared_ptr<const Type>& type,
                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

}  // namespace P_OktraDeepDecoder

}  // namespace Oktra::Python
