#pragma once
// Converts a Python object into a value of a given type, or raises at once.
//
// The decoder carries the decoding path: a list of components that names where inside the
// object it is (checkValue.int16, P_Oktra_ValueInt32.tp_new.int32). Every step that names a
// component holds a PathScope around its work, so the path is restored whatever happens and a
// caller may catch an error and decode again. Errors are runtime Errors of
// "P_OktraDecoderErrors" naming the path; a str without UTF-8 form leaves the interpreter's
// UnicodeEncodeError pending and throws PythonErrorSet.
//
// A wrapper of the module's own class of the target's kind is taken as it is: the result is
// the very runtime value it holds. Text keeps every byte: an embedded NUL is data.
//
// One decoder serves one conversion on the calling thread; it is never shared.

#include <Python.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Oktra {
class Type;
class TypeStructure;
class Value;
class ValueBlob;
class ValueVector;
}  // namespace Oktra

namespace Oktra::Python {

// The type equality of wrapper acceptance: the same type object, or the same kind with the
// same runtime id.
bool sameType(const Type& a, const Type& b);

// What a structure is decoded from: a dict, or an object with the mapping protocol and an items
// method. A sequence passes the interpreter's mapping check (it has __getitem__) but has no items
// to give: it is refused like any object of another kind.
bool isFieldMapping(PyObject* object);

class P_OktraDecoder {
public:
    P_OktraDecoder() = default;
    explicit P_OktraDecoder(const char* root) : P_OktraDecoder() { pushLiteral(root); }
    explicit P_OktraDecoder(std::string root) : P_OktraDecoder() {
        owned_.push_back(std::make_unique<std::string>(std::move(root)));
        pushText(owned_.back().get(), true);
    }
    P_OktraDecoder(const P_OktraDecoder&) = delete;
    P_OktraDecoder& operator=(const P_OktraDecoder&) = delete;

    // A scope costs one entry of a list and makes no text: the path is formatted only when it
    // is asked for, on an error.
    class PathScope {
    public:
        // A text of the caller's that outlives the scope (a keyword, a field's name): kept by
        // address.
        PathScope(P_OktraDecoder& decoder, const std::string& component) : decoder_(decoder) {
            decoder_.pushText(&component, false);
        }
        // A text made for the scope: kept until the scope ends.
        PathScope(P_OktraDecoder& decoder, std::string&& component) : decoder_(decoder) {
            decoder_.owned_.push_back(std::make_unique<std::string>(std::move(component)));
            decoder_.pushText(decoder_.owned_.back().get(), true);
        }
        // A string literal: kept by address.
        PathScope(P_OktraDecoder& decoder, const char* component) : decoder_(decoder) {
            decoder_.pushLiteral(component);
        }
        // "at(" + index + ")".
        PathScope(P_OktraDecoder& decoder, uint64_t index) : decoder_(decoder) { decoder_.pushIndex(index); }
        // keyword + "('" + the type's representation + "')": a named type's representation is
        // costly next to decoding a small value.
        PathScope(P_OktraDecoder& decoder, const std::string& keyword, const Type& type) : decoder_(decoder) {
            decoder_.pushTyped(&keyword, &type);
        }
        ~PathScope() {
            if (decoder_.components_.back().owned) decoder_.owned_.pop_back();
            decoder_.components_.pop_back();
        }
        // A walk of many elements moves one index scope on instead of opening one per element;
        // the scope must be the innermost.
        void moveTo(uint64_t index) { decoder_.components_.back().index = index; }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        P_OktraDecoder& decoder_;
    };

    // The components joined with ".".
    std::string path() const;
    // The next vector decoded (the outermost one, when called before decode) keeps elements of a
    // sized type packed, as ValueVector(..., pack_sized=True) asks.
    void packOuterVector() { packOuterVector_ = true; }

    // A value whose type is `type` (the process-wide type for the kinds without parameters).
    std::shared_ptr<Value> decode(PyObject* object, const std::shared_ptr<const Type>& type);

    // The scalar converters: exactly the int, float and range rules of the numeric kinds, with
    // the current path in their errors.
    int64_t asLongLong(PyObject* object);
    uint64_t asUnsignedLongLong(PyObject* object);
    int8_t asInt8(PyObject* object);
    int16_t asInt16(PyObject* object);
    int32_t asInt32(PyObject* object);
    int64_t asInt64(PyObject* object);
    uint8_t asUInt8(PyObject* object);
    uint16_t asUInt16(PyObject* object);
    uint32_t asUInt32(PyObject* object);
    uint64_t asUInt64(PyObject* object);
    double asDouble(PyObject* object);
    float asFloat(PyObject* object);

    // A new blob of the bytes of a C-contiguous buffer (pushes "blob").
    std::shared_ptr<ValueBlob> decodeBlobFromBuffer(PyObject* object);

    // Without a target type: the kind follows the Python class of the object, and the element
    // types of containers follow their decoded elements (a variant when they differ).
    std::shared_ptr<Value> decodeAny(PyObject* object);
    // decodeAny, the entry of Value.deduce and ValueAny.wrap.
    std::shared_ptr<Value> decodeObject(PyObject* object) { return decodeAny(object); }
    // The any rule: a ValueAny wrapper gives its own value, anything else a new any holding
    // decodeAny of it.
    std::shared_ptr<Value> decodeValueAny(PyObject* object);

private:
    std::shared_ptr<Value> decodeBool(PyObject* object);
    template <class Runtime, auto Convert>
    std::shared_ptr<Value> decodeNumber(PyObject* object, const std::string* component);
    std::shared_ptr<Value> decodeBlobId(PyObject* object);
    std::shared_ptr<Value> decodeCommitId(PyObject* object);
    std::shared_ptr<Value> decodeUUId(PyObject* object);
    std::shared_ptr<Value> decodeString(PyObject* object);
    std::shared_ptr<Value> decodeBlob(PyObject* object);

    // The kinds holding other values; each takes a type of its kind. Guarded against
    // recursion by decode.
    std::shared_ptr<Value> decodeComposite(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeVec(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeMat(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeTuple(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeOptional(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeVector(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeSet(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeMap(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeXArray(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeVariant(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeEnumeration(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeStructure(PyObject* object, const std::shared_ptr<const Type>& type);
    std::shared_ptr<Value> decodeKey(PyObject* object, const std::shared_ptr<const Type>& type);

    // Runs one attempt of a variant search: true when it failed as a conversion (an Error of
    // the runtime, or TypeError, ValueError or OverflowError pending), which is then dropped.
    // Any other failure (KeyboardInterrupt, MemoryError, RecursionError, what a user's
    // __index__ raised) is thrown on.
    static bool conversionFailed();

public:
    // The sequence check of the kinds read from a sequence: "seq type" otherwise.
    Py_ssize_t sequenceSize(PyObject* object);
    // The leading elements of `size` of a numeric vector, from an exact list or tuple or a
    // buffer of plain numbers, appended in bulk; returns how many. The others are left to the
    // element path, which names them in its errors.
    Py_ssize_t decodeNumbers(PyObject* object, Py_ssize_t size, ValueVector& vector);

    // How a field holding anything but a plain number or text is decoded, under the field's
    // component: by this decoder's decode, or by the plain-data reader's own rules.
    using FieldDecoder = std::shared_ptr<Value> (*)(void* context, PyObject* object,
                                                    const std::shared_ptr<const Type>& type);
    // The structure of `type` from a field mapping (isFieldMapping): each key found among the
    // type's interned names, a plain number kept inline and a plain text made at once, any other
    // value decoded by `decodeField`; the fields the mapping does not name are made at their
    // defaults. The caller has pushed the structure's component.
    std::shared_ptr<Value> decodeFields(PyObject* object, const std::shared_ptr<const TypeStructure>& type,
                                        FieldDecoder decodeField, void* context);

    // `attempt` as one try of a variant search: the value, or null after a conversion failure
    // (see conversionFailed), the path restored by the attempt's own scopes.
    template <class Attempt>
    std::shared_ptr<Value> tryAlternative(Attempt&& attempt) {
        try {
            return attempt();
        } catch (...) {
            if (!conversionFailed()) throw;
            return nullptr;
        }
    }

private:
    std::shared_ptr<Value> decodeAnyTuple(PyObject* object);
    std::shared_ptr<Value> decodeAnyList(PyObject* object);
    std::shared_ptr<Value> decodeAnyDict(PyObject* object);
    std::shared_ptr<Value> decodeAnySet(PyObject* object);

    // A path component, plain data: the text is built only when path() is asked for.
    struct Component {
        enum class Kind : uint8_t { text, literal, index, typed };
        Kind kind;
        bool owned;               // `text` is the last of owned_
        const std::string* text;  // text, and the keyword of typed
        const char* literal;
        uint64_t index;
        const Type* type;
    };
    // Built in place: a component assembled elsewhere and copied in would be read back in
    // wider loads than it was stored with, which stalls.
    void pushText(const std::string* text, bool owned) {
        components_.emplace_back(Component::Kind::text, owned, text, nullptr, 0, nullptr);
    }
    void pushLiteral(const char* literal) {
        components_.emplace_back(Component::Kind::literal, false, nullptr, literal, 0, nullptr);
    }
    void pushIndex(uint64_t index) {
        components_.emplace_back(Component::Kind::index, false, nullptr, nullptr, index, nullptr);
    }
    void pushTyped(const std::string* keyword, const Type* type) {
        components_.emplace_back(Component::Kind::typed, false, keyword, nullptr, 0, type);
    }
    // The components, innermost last: those of a usual nesting in place, so that a decode
    // allocates nothing for its path; a deeper one moves them to the heap.
    class ComponentStack {
    public:
        ComponentStack() = default;
        ComponentStack(const ComponentStack&) = delete;
        ComponentStack& operator=(const ComponentStack&) = delete;

        void emplace_back(Component::Kind kind, bool owned, const std::string* text, const char* literal,
                          uint64_t index, const Type* type) {
            if (size_ == capacity_) grow();
            ::new (static_cast<void*>(data_ + size_)) Component{kind, owned, text, literal, index, type};
            ++size_;
        }
        void pop_back() { --size_; }
        Component& back() { return data_[size_ - 1]; }
        const Component& front() const { return data_[0]; }
        const Component* begin() const { return data_; }
        const Component* end() const { return data_ + size_; }

    private:
        static constexpr size_t inlineCount = 16;
        void grow() {
            std::vector<Component> larger(2 * capacity_);
            std::copy(data_, data_ + size_, larger.begin());
            heap_ = std::move(larger);
            data_ = heap_.data();
            capacity_ = heap_.size();
        }
        Component inline_[inlineCount];
        Component* data_ = inline_;
        size_t size_ = 0;
        size_t capacity_ = inlineCount;
        std::vector<Component> heap_;
    };
    ComponentStack components_;
    // Enumeration values made from exact strs in this conversion, found again by the str object
    // itself: data names a few cases many times, and an enumeration value never changes. The
    // value keeps its type alive, the entry its str.
    struct KnownCase {
        PyObject* text = nullptr;  // a strong reference
        const Type* type = nullptr;
        std::shared_ptr<Value> value;
    };
    // Made at the second enumeration value of a conversion: one of a single record pays nothing.
    struct KnownCases {
        KnownCases() = default;
        KnownCases(const KnownCases&) = delete;
        KnownCases& operator=(const KnownCases&) = delete;
        ~KnownCases() {
            for (size_t i = 0; i < count; ++i) Py_DECREF(entries[i].text);
        }
        static constexpr size_t capacity = 8;
        KnownCase entries[capacity];
        size_t count = 0;
    };
    std::unique_ptr<KnownCases> knownCases_;
    bool enumerationMade_ = false;
    // The texts made for scopes that hold them, innermost last; each keeps its address.
    std::vector<std::unique_ptr<std::string>> owned_;
    bool packOuterVector_ = false;
};

}  // namespace Oktra::Python
