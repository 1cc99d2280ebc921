/*
 * Turns plain Python data into a value of a type known beforehand, recursing through the type and
 * the data together. Scalar kinds go to the converters of the shared P_OktraDecoder; composite
 * kinds have their own methods, which call decode again for their items. Those methods open
 * PathScopes on that same decoder, so an error raised deep inside names the way down to the item
 * at fault. Sequences are copied into a list before Python code can run on their items. Failures
 * leave as C++ exceptions, and the caller must hold the GIL throughout.
 */
#include "P_OktraDeepDecoder.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_Values.h"
#include "P_OktraDecoder.h"
#include "P_OktraDecoderErrors.h"
#include "P_OktraFieldNames.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python::P_OktraDeepDecoder {

namespace {

using PathScope = P_OktraDecoder::PathScope;

// The pointer belongs to the Python type object, so it is good only while that type lives; the
// callers here turn it into a std::string at once for an error message.
const char* className(PyObject* object) {
    return Py_TYPE(object)->tp_name;
}

// An unchecked downcast: a type whose code was not tested first gives undefined behaviour, not
// null. The result shares ownership with the argument.
template <class Runtime>
std::shared_ptr<const Runtime> typeAs(const std::shared_ptr<const Type>& type) {
    return std::static_pointer_cast<const Runtime>(type);  // the type code was read first
}

// A failed read is taken to have left a Python error pending, which then travels up as the C++
// exception.
std::string textOf(PyObject* text) {
    std::string bytes;
    if (!readText(text, bytes)) throwPythonError();
    return bytes;
}

// The items of a sequence taken once, as a list of new references: a container whose length
// changes while its items are decoded (a __getitem__ that mutates it) cannot make the walk read
// past its end.
OwnedObject listOf(PyObject* object) {
    // PySequence_List takes any iterable, not just indexable sequences; decodeSet needs that, as a
    // Python set has no indexes. The list owns its items, so the borrowed pointers read from it
    // stay valid as long as it does.
    OwnedObject list(PySequence_List(object));
    if (!list) throwPythonError();
    return list;
}

// The walk starts at the member itself, so a concept counts as descending from itself. Concepts
// are compared by runtimeId, not by address, and the walk ends at the root, whose parent is null.
bool descendsFrom(const TypeConcept& member, const TypeConcept& ancestor) {
    for (const TypeConcept* at = &member; at != nullptr; at = at->parent().get())
        if (at->runtimeId() == ancestor.runtimeId()) return true;
    return false;
}

// The recursive reader behind decodeValue. It owns neither of its members: both are references,
// the second one to the caller's shared_ptr itself, so both must outlive the Decoder. The
// PathScopes change path_ in step with the C++ scopes; errors are built from path_ before the
// throw unwinds them, and so carry the full place.
class Decoder {
public:
    Decoder(P_OktraDecoder& path, const std::shared_ptr<const DefinitionsLookup>& definitions)
        : path_(path), definitions_(definitions) {}

    // Picks the reader by the type code alone; the Python object is examined later, by the reader
    // chosen. The two comparisons rely on the order of TypeCode: scalar kinds up to Blob, then
    // composite kinds up to Key. Moving an enumerator across either bound changes its route.
    std::shared_ptr<Value> decode(PyObject* object, const std::shared_ptr<const Type>& type) {
        const TypeCode code = type->typeCode();
        if (code <= TypeCode::Blob) return path_.decode(object, type);
        if (code > TypeCode::Key)
            throw PanicErrors::unhandledType(Components::P_Oktra_P_OktraDeepDecoder, path_.path(), type);
        // Python data may hold itself; types are finite but may be deep.
        RecursionGuard recursion(" while decoding plain data");
        // The guard comes after the scalar route, so plain leaves do not count towards the
        // recursion depth. Without it, deeply nested data could exhaust the C++ stack, where
        // Python would raise an error.
        if (!recursion.entered()) throwPythonError();
        switch (code) {
            case TypeCode::Vec:
                return decodeVec(object, typeAs<TypeVec>(type));
            case TypeCode::Mat:
                return decodeMat(object, typeAs<TypeMat>(type));
            case TypeCode::Tuple:
                return decodeTuple(object, typeAs<TypeTuple>(type));
            case TypeCode::Optional:
                return decodeOptional(object, typeAs<TypeOptional>(type));
            case TypeCode::Vector:
                return decodeVector(object, typeAs<TypeVector>(type));
            case TypeCode::Set:
                return decodeSet(object, typeAs<TypeSet>(type));
            case TypeCode::Map:
                return decodeMap(object, typeAs<TypeMap>(type));
            case TypeCode::XArray:
                return decodeXArray(object, typeAs<TypeXArray>(type));
            case TypeCode::Any:
                return path_.decodeValueAny(object);  // an any object gives its own value
            case TypeCode::Variant:
                return decodeVariant(object, typeAs<TypeVariant>(type));
            case TypeCode::Enumeration:
                return decodeEnumeration(object, typeAs<TypeEnumeration>(type));
            case TypeCode::Structure:
                return decodeStructure(object, typeAs<TypeStructure>(type));
            // After the range tests, this branch is meant for Key alone. A new kind placed between
            // Blob and Key needs a case of its own, or it would be cast to TypeKey here.
            default:
                return decodeKey(object, typeAs<TypeKey>(type));
        }
    }

private:
    // The items of a sequence of exactly `size` items ("seq type" / "expected seq of size").
    OwnedObject fixedSequence(PyObject* object, uint64_t size) {
        // The length is checked before copying, so a long sequence of the wrong size is refused
        // without being walked. For a vec of 3, the input [1, 2] gives the error with actual 2 and
        // expected 3.
        const Py_ssize_t actual = path_.sequenceSize(object);
        if (static_cast<uint64_t>(actual) != size)
            throw P_OktraDecoderErrors::expectedSeqSize(path_, static_cast<uint64_t>(actual), size);
        OwnedObject list = listOf(object);
        // Checked again on the copy, because a class may report one length and iterate over
        // another. Callers index the list with PyList_GET_ITEM, which has no bounds check, so this
        // size is what they rely on.
        if (static_cast<uint64_t>(PyList_GET_SIZE(list.get())) != size)
            throw P_OktraDecoderErrors::expectedSeqSize(path_, static_cast<uint64_t>(PyList_GET_SIZE(list.get())),
                                                        size);
        return list;
    }

    std::shared_ptr<Value> decodeVec(PyObject* object, const std::shared_ptr<const TypeVec>& type) {
        PathScope scope(path_, "vec");
        OwnedObject items = fixedSequence(object, type->size());
        auto vec = ValueVec::make(type);
        // The vec is made at its full size and filled by index. The index is also pushed on the
        // path, so a bad third item is reported at 2.
        for (uint64_t i = 0; i < type->size(); ++i) {
            PathScope at(path_, i);
            vec->set(i, decode(PyList_GET_ITEM(items.get(), static_cast<Py_ssize_t>(i)), type->elementType()));
        }
        return vec;
    }

    // A ValueMat object of this very type, or the columns as sequences of the rows.
    std::shared_ptr<Value> decodeMat(PyObject* object, const std::shared_ptr<const TypeMat>& type) {
        PathScope scope(path_, "mat");
        // A ready mat is accepted only when its type matches exactly. One of another type is
        // refused here and not read again as a sequence of columns.
        if (auto held = valueOfClass(object, TypeCode::Mat)) {
            if (!sameType(*held->type(), *type))
                throw TypeErrors::expectedResultType(Components::P_Oktra_P_OktraDeepDecoder, path_.path(),
                                                     *held->type(), *type);
            return held;
        }
        OwnedObject columns = fixedSequence(object, type->columns());
        auto mat = ValueMat::make(type);
        // The outer sequence holds columns, the inner ones rows. With 2 columns and 3 rows, [[1,
        // 2, 3], [4, 5, 6]] puts 6 at column 1, row 2, and an error there reads "at(1,2)". A
        // column of the wrong length is reported at the mat itself, as its size is checked before
        // the "at" scope opens.
        for (uint64_t c = 0; c < type->columns(); ++c) {
            OwnedObject rows = fixedSequence(PyList_GET_ITEM(columns.get(), static_cast<Py_ssize_t>(c)), type->rows());
            for (uint64_t r = 0; r < type->rows(); ++r) {
                PathScope at(path_, "at(" + std::to_string(c) + "," + std::to_string(r) + ")");
                mat->set(c, r, decode(PyList_GET_ITEM(rows.get(), static_cast<Py_ssize_t>(r)), type->elementType()));
            }
        }
        return mat;
    }

    // Item i is decoded by types[i], so the items must come in the declared order and in exactly
    // the declared number. The values are gathered first and the tuple is made once all of them
    // have succeeded.
    std::shared_ptr<Value> decodeTuple(PyObject* object, const std::shared_ptr<const TypeTuple>& type) {
        PathScope scope(path_, "tuple");
        const auto& types = type->types();
        OwnedObject items = fixedSequence(object, types.size());
        ValueList values;
        values.reserve(types.size());
        for (size_t i = 0; i < types.size(); ++i) {
            PathScope at(path_, static_cast<uint64_t>(i));
            values.push_back(decode(PyList_GET_ITEM(items.get(), static_cast<Py_ssize_t>(i)), types[i]));
        }
        return ValueTuple::make(type, std::move(values));
    }

    std::shared_ptr<Value> decodeOptional(PyObject* object, const std::shared_ptr<const TypeOptional>& type) {
        // None settles the outermost optional: for an optional of an optional, None gives an empty
        // outer one, and an outer one holding an empty inner one cannot be written this way.
        if (object == Py_None) return ValueOptional::make(type);
        PathScope scope(path_, "optional");
        auto value = decode(object, type->elementType());
        return ValueOptional::make(type, std::move(value));
    }

    // Returns the concrete class because decodeXArray reads the elements back. There are two
    // stages: a run of leading numbers is appended in bulk, then the rest is decoded item by item.
    // In both, done is the number of items already in the vector, and the item loop resumes there.
    std::shared_ptr<ValueVector> decodeVector(PyObject* object, const std::shared_ptr<const TypeVector>& type) {
        PathScope scope(path_, "vector");
        const Py_ssize_t length = path_.sequenceSize(object);
        auto vector = ValueVector::make(type, false, StreamBinaryCodec::instance());
        // Plain numbers of a numeric vector go in at once, as the converters read them one by one;
        // reading them runs no Python code, so an exact list needs no copy for them.
        Py_ssize_t done = 0;
        // Only an exact list qualifies, as a subclass may override how it is iterated. If the bulk
        // read takes all the items, the list is never copied.
        if (PyList_CheckExact(object) && length == PyList_GET_SIZE(object)) {
            vector->reserve(static_cast<uint64_t>(length));
            done = path_.decodeNumbers(object, length, *vector);
            if (done == length) return vector;
        }
        // From here on items may run Python code while being decoded, so the walk goes over a
        // private copy. If the bulk read stopped after 2 of 4 items, the vector holds those 2 and
        // the loop below starts at index 2 of the copy.
        OwnedObject items = listOf(object);
        const Py_ssize_t size = PyList_GET_SIZE(items.get());
        vector->reserve(static_cast<uint64_t>(size));
        const ValueAllocation::TreeScope tree(static_cast<uint64_t>(size));
        // Gives tuples, list subclasses and other sequences, now copied to an exact list, their
        // chance at the bulk read. It must be skipped once done is above 0, or the leading numbers
        // would be appended twice.
        if (done == 0) done = path_.decodeNumbers(items.get(), size, *vector);
        for (Py_ssize_t i = done; i < size; ++i) {
            PathScope at(path_, static_cast<uint64_t>(i));
            vector->append(decode(PyList_GET_ITEM(items.get(), i), type->elementType()));
        }
        return vector;
    }

    std::shared_ptr<Value> decodeSet(PyObject* object, const std::shared_ptr<const TypeSet>& type) {
        PathScope scope(path_, "set");
        // There is no size check, and any iterable is taken. The index in the path counts in
        // iteration order, which for a Python set is arbitrary. Equal items are handed to add like
        // the others.
        OwnedObject items = listOf(object);
        auto set = ValueSet::make(type);
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.get()); ++i) {
            PathScope at(path_, static_cast<uint64_t>(i));
            set->add(decode(PyList_GET_ITEM(items.get(), i), type->elementType()));
        }
        return set;
    }

    // Accepts dicts, lists and their subclasses, told apart by the type flags; a tuple of pairs or
    // another mapping class is refused. Keys that Python cannot hash, such as a list standing for
    // a vec, can only come in the list form. Both forms are reduced to a list of pairs for
    // decodeMapItems.
    std::shared_ptr<ValueMap> decodeMap(PyObject* object, const std::shared_ptr<const TypeMap>& type) {
        const unsigned long flags = Py_TYPE(object)->tp_flags;
        if (flags & Py_TPFLAGS_DICT_SUBCLASS) {
            PathScope scope(path_, "MapAsDict");
            OwnedObject items(PyMapping_Items(object));
            if (!items) throwPythonError();
            return decodeMapItems(items.get(), type);
        }
        if (flags & Py_TPFLAGS_LIST_SUBCLASS) {
            PathScope scope(path_, "MapAsList");
            OwnedObject items = listOf(object);
            return decodeMapItems(items.get(), type);
        }
        throw P_OktraDecoderErrors::expectedType(path_, className(object), "dict or list");
    }

    // `entries` is a list (made here) of (key, value) pairs; a later equal key replaces.
    std::shared_ptr<ValueMap> decodeMapItems(PyObject* entries, const std::shared_ptr<const TypeMap>& type) {
        auto map = ValueMap::make(type);
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(entries); ++i) {
            PathScope at(path_, static_cast<uint64_t>(i));
            PyObject* entry = PyList_GET_ITEM(entries, i);
            // A pair: anything else would have its items read past its end or ignored.
            OwnedObject pair = fixedSequence(entry, 2);
            // Declared outside the block so that the "key" scope closes before the "value" scope
            // opens; otherwise an error in a value would be reported beneath the key.
            std::shared_ptr<Value> key;
            {
                PathScope keyScope(path_, "key");
                key = decode(PyList_GET_ITEM(pair.get(), 0), type->keyType());
            }
            PathScope valueScope(path_, "value");
            map->set(key, decode(PyList_GET_ITEM(pair.get(), 1), type->elementType()));
        }
        return map;
    }

    // Positions unique and ending with the end marker (added when the list names it nowhere,
    // as for a hand-written empty xarray), deleted positions and value keys among them: the
    // xarray's walks rely on all three.
    std::shared_ptr<Value> decodeXArray(PyObject* object, const std::shared_ptr<const TypeXArray>& type) {
        // Reads the triple in a fixed order: positions first, since the deleted positions and the
        // element keys are both checked against them. With positions [a, b], deleted [b] and
        // elements {a: 1}, the storage gets positions a, b and the end marker, b disabled, and the
        // value 1 at a.
        PathScope scope(path_, "xarray");
        OwnedObject parts = fixedSequence(object, 3);
        const auto typeUUIds = TypeVector::make(TypeUUId::instance());
        ValueXArray::Storage storage;
        {
            PathScope positionsScope(path_, "positions");
            auto positions = decodeVector(PyList_GET_ITEM(parts.get(), 0), typeUUIds);
            storage.positions.reserve(positions->size());
            // The cast holds because decodeVector was given a vector of TypeUUId, so its elements
            // are ValueUUId.
            for (uint64_t i = 0; i < positions->size(); ++i)
                storage.positions.push_back(static_cast<const ValueUUId&>(*positions->at(i)).value());
        }
        // Doubles as the duplicate test and as the lookup for the two later parts. The test runs
        // before the end marker is added, so a marker listed twice by the input is refused as
        // well.
        std::unordered_set<UUId, UUIdHash> listed;
        for (const UUId& position : storage.positions)
            if (!listed.insert(position).second)
                throw P_OktraDecoderErrors::malformedXArray(
                    path_, "position '" + position.representation() + "' listed twice");
        // An empty list of positions takes the first branch and ends up holding the marker alone.
        // The second branch runs only when the marker is in the list, so back() is never called on
        // an empty vector.
        if (listed.count(ValueXArray::endMarker()) == 0) {
            storage.positions.push_back(ValueXArray::endMarker());
            listed.insert(ValueXArray::endMarker());
        } else if (storage.positions.back() != ValueXArray::endMarker()) {
            throw P_OktraDecoderErrors::malformedXArray(path_, "the positions do not end with the end marker");
        }
        {
            PathScope deletedScope(path_, "deletedPositions");
            auto deleted = decodeVector(PyList_GET_ITEM(parts.get(), 1), typeUUIds);
            for (uint64_t i = 0; i < deleted->size(); ++i) {
                const UUId& position = static_cast<const ValueUUId&>(*deleted->at(i)).value();
                if (listed.count(position) == 0)
                    throw P_OktraDecoderErrors::malformedXArray(
                        path_, "deleted position '" + position.representation() + "' is not a position");
                storage.disabled.insert(position);
            }
        }
        {
            PathScope elementsScope(path_, "elements");
            auto elements =
                decodeMap(PyList_GET_ITEM(parts.get(), 2), TypeMap::make(TypeUUId::instance(), type->elementType()));
            for (const auto& [key, element] : elements->entries()) {
                const UUId& position = static_cast<const ValueUUId&>(*key).value();
                // The end marker is in listed by now, so it needs its own test: it closes the
                // order and may hold no value.
                if (listed.count(position) == 0 || position == ValueXArray::endMarker())
                    throw P_OktraDecoderErrors::malformedXArray(
                        path_, "value at '" + position.representation() + "' which is not a position");
                storage.values.emplace(position, element);
            }
        }
        auto xarray = ValueXArray::make(type);
        xarray->setStorage(std::move(storage));
        return xarray;
    }

    // The alternatives are tried in declared order and the first that decodes wins, so their order
    // matters. For a variant of a vector and a set of the same element type, a list fitting both
    // becomes the vector.
    std::shared_ptr<Value> decodeVariant(PyObject* object, const std::shared_ptr<const TypeVariant>& type) {
        PathScope scope(path_, "variant");
        for (const auto& alternative : type->types()) {
            std::shared_ptr<Value> value = path_.tryAlternative([&] { return decode(object, alternative); });
            if (value) return ValueVariant::make(type, std::move(value));
        }
        // The failures of the single alternatives are not reported; the message names the class of
        // the object and the whole variant type.
        throw P_OktraDecoderErrors::expectedType(path_, className(object), type->representation());
    }

    std::shared_ptr<Value> decodeEnumeration(PyObject* object, const std::shared_ptr<const TypeEnumeration>& type) {
        // The text Value.dumps gives a case, ".Case": found among the type's interned texts.
        if (auto known = knownCase(object, type)) return known;
        PathScope scope(path_, Keywords::enum_, *type);
        if (!PyUnicode_Check(object)) throw P_OktraDecoderErrors::expectedType(path_, className(object), "str");
        const std::string text = textOf(object);
        // Split as lines are: no part for an empty text, none after a trailing dot.
        std::vector<std::string> parts;
        size_t start = 0;
        // ".Red" splits into "" and "Red", and ".Red." does too, as nothing follows the last dot.
        // "Red" and "." give one part and ".a.b" three, and so they are refused below.
        while (start < text.size()) {
            const size_t dot = text.find('.', start);
            if (dot == std::string::npos) {
                parts.push_back(text.substr(start));
                break;
            }
            parts.push_back(text.substr(start, dot - start));
            start = dot + 1;
        }
        if (parts.size() != 2) throw P_OktraDecoderErrors::malformedEnumerationCase(path_, text);
        // check turns the name into the number of the case, the same number that knownCase takes
        // from the tuple of texts.
        return ValueEnumeration::make(type, type->check(path_.path(), parts[1]));
    }

    // The case whose text is the exact str `object` itself or its equal, or null. Only a text
    // that the rule below splits into "" and the case's name: not one of a case named "" or
    // with a dot in its name, which that rule refuses.
    static std::shared_ptr<Value> knownCase(PyObject* object, const std::shared_ptr<const TypeEnumeration>& type) {
        if (!PyUnicode_CheckExact(object)) return nullptr;
        // The tuple must list the texts in the order of the cases, since the place found becomes
        // the number of the case. A null tuple is no failure here: the caller goes on to split the
        // text.
        PyObject* const cases = P_OktraFieldNames::casesOf(type);
        if (cases == nullptr) return nullptr;
        const Py_ssize_t count = PyTuple_GET_SIZE(cases);
        Py_ssize_t found = -1;
        // The first pass compares addresses only, which is enough for an interned text; the second
        // compares contents and runs only if the first found nothing.
        for (Py_ssize_t i = 0; i < count && found < 0; ++i)
            if (PyTuple_GET_ITEM(cases, i) == object) found = i;
        for (Py_ssize_t i = 0; i < count && found < 0; ++i)
            if (P_OktraFieldNames::sameText(object, PyTuple_GET_ITEM(cases, i))) found = i;
        if (found < 0) return nullptr;
        const Py_ssize_t length = PyUnicode_GET_LENGTH(object);
        // The search for a dot starts at index 1, past the leading one. The text "." of a case
        // named "" has length 1 and is turned away by the length test.
        if (length < 2 || PyUnicode_FindChar(object, '.', 1, length, 1) != -1) return nullptr;
        return ValueEnumeration::make(type, static_cast<uint8_t>(found));
    }

    // Fields the mapping does not name are made at their defaults, only they.
    std::shared_ptr<Value> decodeStructure(PyObject* object, const std::shared_ptr<const TypeStructure>& type) {
        // Takes either of two routes with the same rules for values: an exact dict goes through
        // the shared decodeFields, while another mapping is read here from its items.
        PathScope scope(path_, Keywords::struct_, *type);
        if (!isFieldMapping(object)) throw P_OktraDecoderErrors::expectedType(path_, className(object), "mapping");
        // An exact dict holds its pairs as two-item tuples: its fields are found and read as
        // the typed decoder reads them, any other value by this reader's rules.
        if (PyDict_CheckExact(object))
            return path_.decodeFields(
                object, type,
                [](void* decoder, PyObject* item, const std::shared_ptr<const Type>& fieldType) {
                    // The lambda captures nothing, so the Decoder comes back through the void
                    // pointer. Fields therefore return to this reader, and nested plain data keeps
                    // its own rules.
                    return static_cast<Decoder*>(decoder)->decode(item, fieldType);
                },
                this);
        // For a class other than dict, items() may be Python code and return anything, hence the
        // check below that each item is a tuple of two.
        OwnedObject items(PyMapping_Items(object));
        if (!items) throwPythonError();
        const auto& fields = type->fields();
        // One slot per field, in declared order, null until the mapping names the field. A field
        // named twice keeps the later value.
        ValueList values(fields.size());
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.get()); ++i) {
            PyObject* item = PyList_GET_ITEM(items.get(), i);
            if (!PyTuple_Check(item) || PyTuple_GET_SIZE(item) != 2)
                throw P_OktraDecoderErrors::expectedType(path_, className(item), "tuple");
            PyObject* key = PyTuple_GET_ITEM(item, 0);
            std::string name;
            {
                PathScope at(path_, static_cast<uint64_t>(i));
                if (!PyUnicode_Check(key)) throw P_OktraDecoderErrors::expectedType(path_, className(key), "str");
                name = textOf(key);
            }
            // An unknown name is an error, so a misspelt field is not silently replaced by its
            // default. Errors about a key are placed by its index in the items, errors about a
            // value by the field's name.
            const auto field = type->query(name);
            if (!field) throw P_OktraDecoderErrors::expectedField(path_, type->representation(), name);
            PathScope fieldScope(path_, name);
            values[field->index()] = decode(PyTuple_GET_ITEM(item, 1), field->type());
        }
        // For fields x, with default 1, and y, the input {"y": 2} leaves slot 0 null; it gets a
        // copy of the default 1. A field without a declared default gets a value newly created
        // from its type.
        for (size_t f = 0; f < fields.size(); ++f)
            if (!values[f]) {
                // A copy, as ValueStructure::make takes it: no two structures share a default.
                const auto& defaultValue = fields[f]->defaultValue();
                values[f] = defaultValue ? Value::copy(defaultValue) : Value::create(fields[f]->type());
            }
        return ValueStructure::make(type, std::move(values));
    }

    // Reads a pair of identifier texts, the instance first and the concept second, then checks
    // that the key's type admits that concept. ValueKey::make takes them the other way round.
    std::shared_ptr<Value> decodeKey(PyObject* object, const std::shared_ptr<const TypeKey>& type) {
        const char* component = type->isConcept() ? "key.concept" : type->isClub() ? "key.club" : "key.any_concept";
        PathScope scope(path_, component);
        OwnedObject pair = fixedSequence(object, 2);
        UUId instanceId;
        {
            PathScope instanceScope(path_, "instanceId");
            PathScope uuidScope(path_, "uuid");
            instanceId = identifier(PyList_GET_ITEM(pair.get(), 0));
        }
        std::shared_ptr<const TypeConcept> conceptType;
        {
            PathScope runtimeScope(path_, "runtimeId");
            PathScope conceptScope(path_, "decodeTypeConceptFromIdentifier");
            const UUId runtimeId = identifier(PyList_GET_ITEM(pair.get(), 1));
            // Definitions are asked for only when a key is met, so data without keys decodes with
            // none given.
            if (!definitions_) throw P_OktraDecoderErrors::expectedType(path_, "None", "DefinitionsConst");
            conceptType = definitions_->checkConcept(runtimeId);
        }
        // True for a concept whose runtimeId equals a default-built UUId. A key of a concept lets
        // it through without the ancestry test; a key of a club still tests membership.
        const bool isDefault = conceptType->runtimeId() == UUId();
        if (type->isClub()) {
            const auto club = typeAs<TypeClub>(type->elementType());
            if (!club->isMember(*conceptType))
                throw P_OktraDecoderErrors::unregisterMember(path_, club->typeName().representation(),
                                                             conceptType->typeName().representation());
        } else if (type->isConcept() && !isDefault) {
            // A key<C> names an instance of C or of a concept that descends from it.
            const auto& expected = typeAs<TypeConcept>(type->elementType());
            // If Dog descends from Animal, a key of Animal accepts a Dog, but a key of Dog refuses
            // an Animal. A key of any concept reaches neither test.
            if (!descendsFrom(*conceptType, *expected))
                throw P_OktraDecoderErrors::unregisterMember(path_, expected->typeName().representation(),
                                                             conceptType->typeName().representation());
        }
        return ValueKey::make(type, std::move(conceptType), instanceId);
    }

    UUId identifier(PyObject* object) {
        if (!PyUnicode_Check(object)) throw P_OktraDecoderErrors::expectedType(path_, className(object), "str");
        return UUId(textOf(object));
    }

    P_OktraDecoder& path_;
    const std::shared_ptr<const DefinitionsLookup>& definitions_;
};

}  // namespace

// The Decoder lives for this one call and only borrows its arguments. The scopes unwind on success
// and on a throw alike, which leaves the path as it was found.
std::shared_ptr<Value> decodeValue(P_OktraDecoder& path, PyObject* object, const std::shared_ptr<const Type>& type,
                                   const std::shared_ptr<const DefinitionsLookup>& definitions) {
    Decoder decoder(path, definitions);
    return decoder.decode(object, type);
}

}  // namespace Oktra::Python::P_OktraDeepDecoder
