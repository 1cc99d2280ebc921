#include "P_Oktra_Value.h"

#include <memory>

#include "Oktra_BlobIdCollector.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Hashing.h"
#include "Oktra_Nexter.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "Oktra_ValueWriter.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

// The default value of the type, or the initial value decoded under the path "create".
PyObject* create(PyObject* typeObject, PyObject* initial) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    if (initial == nullptr || initial == Py_None) return wrapValue(Value::create(type));
    P_OktraDecoder decoder("create");
    return wrapValue(decoder.decode(initial, type));
}

PyObject* copy(PyObject* valueObject) {
    return wrapValue(Value::copy(valueFromObjectChecked(valueObject)));
}

// A new value of the same type that follows the given one, which stays as it is.
PyObject* succ(PyObject* valueObject) {
    return wrapValue(Nexter::next(valueFromObjectChecked(valueObject)));
}

// The digest of the type's runtime id followed by the value's "StreamBinary" form. A given
// hasher is reset first, so the same value always gives the same digest.
PyObject* hexdigest(PyObject* valueObject, Instance<P_Oktra_Hashing> hashingObject) {
    const std::shared_ptr<Value> value = valueFromObjectChecked(valueObject);
    const std::shared_ptr<Hashing> hashing =
        hashingObject ? hashingObject.shared() : std::shared_ptr<Hashing>(HashSHA1::make());
    ValueWriter::hash(value, hashing);
    return P_OktraEncoder::encodeString(hashing->hexdigest());
}

// The blob ids inside a value; the invalid id is never among them.
PyObject* collectBlobIds(PyObject* object) {
    return P_OktraEncoder::encodeBlobIdSet(Oktra::collectBlobIds(valueFromObjectChecked(object)));
}

const auto methods = methodTable(
    staticMethod<create, "create(type, initial_value=None)\n--\n\nReturn a new value of the type.">(),
    staticMethod<copy, "copy(value)\n--\n\nReturn a deep copy.">(),
    staticMethod<succ, "succ(value)\n--\n\nReturn the successor of the value.">(),
    staticMethod<hexdigest, "hexdigest(value, *, hashing=None)\n--\n\nReturn the hexdigest of the value.">(),
    staticMethod<collectBlobIds,
                 "collect_blob_ids(object)\n--\n\nReturn the set of blob_id referenced by the "
                 "object.">());

}  // namespace

const ClassSpec P_Oktra_Value::spec = {
    "pyoktra.Value",
    "A utility class to handle value instantiation and representation.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerValue(PyObject* module) {
    return P_Oktra_Value::registerType(module);
}

}  // namespace Oktra::Python
