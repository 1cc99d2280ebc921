// The conversions between Python objects and runtime values, inside the interpreter that
// test_wrapper_layer.cpp starts: the decoding path, wrapper acceptance, the singletons behind
// the primitive type classes, the hash rule and the read-only blob buffer.

#include <Python.h>
#include <gtest/gtest.h>

#include <string>

#include "Oktra_Error.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_OktraDecoderErrors.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {
namespace {

// A new reference to pyoktra.<path>, as "Type.VOID" or "ValueBool.TRUE".
PyObject* attribute(const char* path) {
    // Starts from the module and walks one name per turn; object is the owned reference at the
    // current step.
    PyObject* object = PyImport_ImportModule("pyoktra");
    std::string rest = path;
    while (object != nullptr && !rest.empty()) {
        const size_t dot = rest.find('.');
        // For "Type.VOID" the first turn reads "Type" and leaves "VOID"; the second finds no dot,
        // reads the whole rest and empties it, which ends the loop.
        PyObject* next = PyObject_GetAttrString(object, rest.substr(0, dot).c_str());
        // The parent can go once the lookup is done, since next is a reference of its own. A
        // failed lookup makes object null, which ends the loop too.
        Py_DECREF(object);
        object = next;
        rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
    }
    EXPECT_NE(object, nullptr) << path;
    return object;
}

// Returns a new reference the caller must release, or null with the Python error pending if the
// constructor raises. The argument stays the caller's.
PyObject* call(const char* className, PyObject* argument) {
    PyObject* cls = attribute(className);
    PyObject* result = PyObject_CallOneArg(cls, argument);
    Py_DECREF(cls);
    return result;
}

TEST(Decoder, PathIsRestoredAfterAnError) {
    P_OktraDecoder decoder("checkValue");
    PyObject* text = PyUnicode_FromString("x");
    {
        // An integer component is written as at(3), while a string component, as in ErrorTexts, is
        // written as a plain name.
        P_OktraDecoder::PathScope scope(decoder, uint64_t{3});
        EXPECT_EQ(decoder.path(), "checkValue.at(3)");
        try {
            // Decoding adds int16 to the path by itself, so the message ends in at(3).int16
            // although the scope added just at(3).
            decoder.decode(text, TypeInt16::instance());
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), 0);
            EXPECT_EQ(error.message(), "expected type 'long', got 'str' while decoding 'checkValue.at(3).int16'.");
        }
        // The int16 component is gone after the throw, while the scope's own component stays until
        // the scope ends.
        EXPECT_EQ(decoder.path(), "checkValue.at(3)");
    }
    EXPECT_EQ(decoder.path(), "checkValue");
    // The decoder is usable again, as the variant rule needs.
    PyObject* five = PyLong_FromLong(5);
    EXPECT_EQ(ValueInt16::cast(decoder.decode(five, TypeInt16::instance()))->value(), 5);
    Py_DECREF(five);
    Py_DECREF(text);
    EXPECT_EQ(PyErr_Occurred(), nullptr);
}

TEST(Decoder, EmptyPathAtTheTop) {
    P_OktraDecoder decoder;
    try {
        // With no root name the path in the message is empty: the type component bool does not
        // appear, unlike int16 in the test above.
        decoder.decode(Py_None, TypeBool::instance());
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "expected type 'bool', got 'NoneType' while decoding ''.");
    }
}

// Every builder of the decoder's error domain: code, component, domain and the exact text,
// odd spellings included, each composed with the decoder's path at the time.
TEST(Decoder, ErrorTexts) {
    P_OktraDecoder decoder("checkValue");
    P_OktraDecoder::PathScope scope(decoder, "kind");
    namespace E = P_OktraDecoderErrors;
    // The errors are built while the scope is open, so each text carries checkValue.kind. Builders
    // that compare two things take the actual one first and the expected one second: (2, 3) reads
    // "expected seq of size 3, got 2". Code 23 belongs to two builders, so telling those apart
    // takes the message.
    const struct {
        Error error;
        int64_t code;
        const char* message;
    } cases[] = {
        {E::expectedType(decoder, "str", "long"), 0,
         "expected type 'long', got 'str' while decoding 'checkValue.kind'."},
        {E::expectedSeqSize(decoder, 2, 3), 1, "expected seq of size 3, got 2 while decoding 'checkValue.kind'."},
        {E::pythonAsFailed(decoder, "LongLong"), 10, "Python As LongLong failed while decoding 'checkValue.kind'."},
        {E::notInRange(decoder, "int16"), 11, "value is not in the range of 'int16' while decoding 'checkValue.kind'."},
        {E::malformedEnumerationCase(decoder, "a.b.c"), 20,
         "malformed enumeration case 'a.b.c' while decoding 'checkValue.kind'."},
        {E::emptyEnumerationCase(decoder), 21, "empty enumeration case + while decoding checkValue.kind'."},
        {E::expectedEnumerationNamed(decoder, "Colour", "geo::Color"), 22,
         "expected enumeration named 'geo::Color', got 'Colour' while decoding 'checkValue.kind'."},
        {E::expectedField(decoder, "geo::Point", "z"), 23,
         "expected field 'z' for structure 'geo::Point' while decoding 'checkValue.kind'."},
        {E::unhandledPythonType(decoder, "object"), 23,
         "unhandled Python type 'object' while decoding 'checkValue.kind'."},
        {E::unregisterMember(decoder, "geo::Area", "geo::Place"), 24,
         "unregister member 'geo::Place' in geo::Area while decoding 'checkValue.kind'."},
        {E::requireContinuousBuffer(decoder), 40,
         "require a not empty continuous buffer of unsigned byte 'checkValue.kind'."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.component(), "P_Oktra") << c.message;
        EXPECT_EQ(c.error.domain(), "P_OktraDecoderErrors") << c.message;
        EXPECT_EQ(c.error.code(), c.code) << c.message;
        EXPECT_EQ(c.error.message(), c.message);
    }
    // The builders leave the path as it was.
    EXPECT_EQ(decoder.path(), "checkValue.kind");
}

TEST(Decoder, WrappersAreTakenAsTheyAre) {
    PyObject* boolean = attribute("ValueBool.TRUE");
    // Comparing addresses shows that the runtime object inside the wrapper comes back, and not an
    // equal copy.
    EXPECT_EQ(checkValue(boolean, TypeBool::instance()).get(), ValueBool::trueValue().get());
    EXPECT_EQ(valueFromObject(boolean).get(), ValueBool::trueValue().get());
    Py_DECREF(boolean);
    PyObject* zero = attribute("ValueInt16.ZERO");
    EXPECT_EQ(checkValue(zero, TypeInt16::instance()).get(), ValueInt16::zero().get());
    // A wrapped value must match the requested type exactly: even a zero int16 is not widened to
    // int32.
    EXPECT_THROW(checkValue(zero, TypeInt32::instance()), Error);
    Py_DECREF(zero);
}

TEST(Decoder, TextKeepsEveryByte) {
    // The explicit length of 3 keeps the NUL in the middle; reading up to the terminator would
    // give just "a".
    PyObject* text = PyUnicode_FromStringAndSize("a\0b", 3);
    EXPECT_EQ(checkString(text), std::string("a\0b", 3));
    Py_DECREF(text);
}

TEST(Decoder, LoneSurrogateLeavesUnicodeEncodeError) {
    // Python can hold this code point in a str, but UTF-8 has no encoding for it, so the failure
    // comes when the text is turned into bytes.
    PyObject* text = PyUnicode_FromOrdinal(0xD800);  // a lone surrogate
    ASSERT_NE(text, nullptr);
    // PythonErrorSet means that the interpreter already holds the exception, which is why the test
    // looks at the pending error and not at the caught object.
    EXPECT_THROW(checkString(text), PythonErrorSet);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_UnicodeEncodeError));
    // Without this clear, the check after guard could pass on the exception left by the direct
    // call.
    PyErr_Clear();
    PyObject* result = guard([&]() -> PyObject* { return P_OktraEncoder::encodeString(checkString(text)); });
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_UnicodeEncodeError));  // the boundary keeps it
    PyErr_Clear();
    Py_DECREF(text);
}

// A thrower that reports a Python error without setting one must not make the call succeed.
TEST(Decoder, PythonErrorSetWithoutAnErrorIsASystemError) {
    // Nothing is pending when this throws. A null result without an exception would break the C
    // API's contract, so guard has to supply a SystemError.
    PyObject* result = guard([]() -> PyObject* { throwPythonError(); });
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_SystemError));
    PyErr_Clear();
}

TEST(Decoder, ConvertersClearTheInterpreterError) {
    P_OktraDecoder decoder("root");
    // Larger than 2^64, so neither the signed nor the unsigned 64-bit conversion can hold it.
    PyObject* huge = PyLong_FromString("100000000000000000000000", nullptr, 10);
    EXPECT_THROW(decoder.asLongLong(huge), Error);
    EXPECT_THROW(decoder.asUnsignedLongLong(huge), Error);
    // The C API raises OverflowError for such a number; it must be gone once the failure has
    // become an Error, or a later call would seem to fail.
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    PyObject* minusOne = PyLong_FromLong(-1);
    // PyLong_AsLongLong also returns -1 on failure, so the value alone cannot tell the two cases
    // apart.
    EXPECT_EQ(decoder.asLongLong(minusOne), -1);  // -1 is a number, not a failure
    // The value fits a long long but lies below the 0 to 255 range of an unsigned byte.
    EXPECT_THROW(decoder.asUInt8(minusOne), Error);
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    Py_DECREF(minusOne);
    Py_DECREF(huge);

    // A buffer that is not C-contiguous: the interpreter's BufferError is not left pending.
    PyObject* bytes = PyBytes_FromString("abcd");
    PyObject* view = PyMemoryView_FromObject(bytes);
    PyObject* step = PySlice_New(nullptr, nullptr, PyLong_FromLong(2));
    // Step 2 over "abcd" selects "a" and "c", which are not adjacent in memory, so the view cannot
    // be offered as one contiguous block.
    PyObject* strided = PyObject_GetItem(view, step);
    try {
        decoder.decodeBlobFromBuffer(strided);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 40);
        // The blob component comes from the decoder, and this message has no "while decoding"
        // before the path.
        EXPECT_EQ(error.message(), "require a not empty continuous buffer of unsigned byte 'root.blob'.");
    }
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    Py_DECREF(strided);
    Py_DECREF(step);
    Py_DECREF(view);
    Py_DECREF(bytes);
}

TEST(Wrapping, PrimitiveClassesStandForTheSingletons) {
    PyObject* constant = attribute("Type.VOID");
    PyObject* cls = attribute("TypeVoid");
    // A new Python object, distinct from the Type.VOID constant, yet it must resolve to the same
    // runtime singleton.
    PyObject* fresh = PyObject_CallNoArgs(cls);
    EXPECT_EQ(typeFromObject(constant).get(), TypeVoid::instance().get());
    EXPECT_EQ(typeFromObject(fresh).get(), TypeVoid::instance().get());
    PyObject* any = attribute("Type.ANY");
    EXPECT_EQ(typeFromObject(any).get(), TypeAny::instance().get());
    PyObject* int64 = attribute("Type.INT64");
    EXPECT_EQ(typeFromObject(int64).get(), TypeInt64::instance().get());
    // A type wrapper holds no value. The unchecked lookups answer null for a foreign object, where
    // the checked forms tested below throw.
    EXPECT_EQ(valueFromObject(int64), nullptr);
    EXPECT_EQ(typeFromObject(Py_None), nullptr);
    for (PyObject* object : {constant, cls, fresh, any, int64}) Py_DECREF(object);
}

TEST(Wrapping, WrapsShareTheRuntimeObject) {
    // A vector type is built by make and is not a singleton, so equal addresses prove that the
    // wrapper shares this very object.
    const auto type = TypeVector::make(TypeInt32::instance());
    PyObject* wrapped = wrapType(type);
    EXPECT_EQ(typeFromObject(wrapped).get(), type.get());
    Py_DECREF(wrapped);
    const auto text = ValueString::make("shared");
    wrapped = wrapValue(text);
    EXPECT_EQ(valueFromObject(wrapped).get(), text.get());
    EXPECT_EQ(valueOfClass(wrapped, TypeCode::String).get(), text.get());
    // The lookup filters by type code: the same wrapper that answers for String gives null for
    // Blob.
    EXPECT_EQ(valueOfClass(wrapped, TypeCode::Blob), nullptr);
    Py_DECREF(wrapped);
    wrapped = wrapValue(ValueVoid::instance());
    EXPECT_EQ(valueFromObject(wrapped).get(), ValueVoid::instance().get());
    Py_DECREF(wrapped);
    // encodeOrWrap: scalars natively, or their wrappers.
    PyObject* native = encodeOrWrap(ValueBool::trueValue(), true);
    EXPECT_EQ(native, Py_True);
    Py_DECREF(native);
    // With false the result is a wrapper, so the value is read back through valueFromObject
    // instead of being compared with Py_True.
    PyObject* wrapper = encodeOrWrap(ValueBool::trueValue(), false);
    EXPECT_EQ(valueFromObject(wrapper).get(), ValueBool::trueValue().get());
    Py_DECREF(wrapper);
    PyObject* none = encodeOrWrap(ValueVoid::instance(), true);
    EXPECT_EQ(none, Py_None);
    Py_DECREF(none);
}

TEST(Wrapping, CheckedFormsRaiseRuntimeError) {
    PyObject* number = PyLong_FromLong(3);
    EXPECT_THROW(typeFromObjectChecked(number), PythonErrorSet);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_RuntimeError));
    // Clears the first RuntimeError so that the second check cannot succeed on a leftover.
    PyErr_Clear();
    EXPECT_THROW(valueFromObjectChecked(number), PythonErrorSet);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_RuntimeError));
    PyErr_Clear();
    Py_DECREF(number);
}

// The letters struct and memoryview read: the width and signedness of each data type.
TEST(Wrapping, BufferFormats) {
    // Indexed by data type code, so it needs one entry for each code up to and including Double,
    // in that order. Codes 1 and 8 share the letter H, so the letter alone does not identify the
    // data type.
    const char* const formats[] = {"B", "H", "I", "Q", "b", "h", "i", "q", "H", "f", "d"};
    for (int32_t dataType = 0; dataType <= BlobLayout::Double; ++dataType) {
        EXPECT_STREQ(bufferFormatOf(dataType), formats[dataType]) << dataType;
        // Python's own size for the letter must equal the layout's byte count; a mismatch would
        // make memoryview step through the blob wrongly.
        EXPECT_EQ(PyBuffer_SizeFromFormat(bufferFormatOf(dataType)),
                  static_cast<Py_ssize_t>(BlobLayout(dataType, 1).dataTypeByteCount()))
            << dataType;
    }
    // Codes just outside the table on both sides fall back to "b" rather than to a null format.
    EXPECT_STREQ(bufferFormatOf(11), "b");
    EXPECT_STREQ(bufferFormatOf(-1), "b");
}

TEST(Encoder, HashNeverMinusOne) {
    // All bits set reads as -1 when signed, the value a hash slot returns to report an error, so
    // it is replaced by 1.
    EXPECT_EQ(P_OktraEncoder::encodeHashSlot(~uint64_t{0}), 1);
    // This is -2 once signed and is left alone: just the reserved value is remapped.
    EXPECT_EQ(P_OktraEncoder::encodeHashSlot(~uint64_t{1}), -2);
    EXPECT_EQ(P_OktraEncoder::encodeHashSlot(5), 5);
    PyObject* hash = P_OktraEncoder::encodeHash(~uint64_t{0});
    EXPECT_EQ(PyLong_AsLongLong(hash), 1);
    Py_DECREF(hash);
}

TEST(Encoder, NumbersKeepTheirSignAndWidth) {
    struct Case {
        PyObject* object;
        const char* text;
    };
    // Each row guards one conversion. The first is 2^64 - 1, which a signed path would print as
    // -1; the float prints the digits that 0.1f has once widened to double; an absent optional
    // becomes None. The loop releases the objects made here.
    const Case cases[] = {
        {P_OktraEncoder::encodeUInt64(~uint64_t{0}), "18446744073709551615"},
        {P_OktraEncoder::encodeInt8(-1), "-1"},
        {P_OktraEncoder::encodeUInt8(255), "255"},
        {P_OktraEncoder::encodeFloat(0.1f), "0.10000000149011612"},
        {P_OktraEncoder::encodeOptionalUInt64(std::nullopt), "None"},
    };
    for (const Case& c : cases) {
        PyObject* repr = PyObject_Repr(c.object);
        EXPECT_STREQ(PyUnicode_AsUTF8(repr), c.text);
        Py_DECREF(repr);
        Py_DECREF(c.object);
    }
}

TEST(Encoder, SetsAndLists) {
    // The two default ids are equal and collapse, so three inputs give a set of two.
    PyObject* set = P_OktraEncoder::encodeUUIdSet({UUId(), UUId::create(), UUId()});
    EXPECT_EQ(PySet_Size(set), 2);
    Py_DECREF(set);
    PyObject* list = P_OktraEncoder::encodeStrings({"a", std::string("b\0c", 3)});
    EXPECT_EQ(PyList_Size(list), 2);
    Py_ssize_t size = 0;
    // Asking for the size counts the embedded NUL: b, NUL and c make 3. The list item is a
    // borrowed reference and is not released.
    PyUnicode_AsUTF8AndSize(PyList_GetItem(list, 1), &size);
    EXPECT_EQ(size, 3);
    Py_DECREF(list);
    // Bytes that are not UTF-8 fail the whole list with UnicodeDecodeError.
    EXPECT_EQ(P_OktraEncoder::encodeStrings({"a", "\xff"}), nullptr);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_UnicodeDecodeError));
    PyErr_Clear();
}

TEST(Blob, RefusesAWritableBuffer) {
    PyObject* bytes = PyBytes_FromString("abc");
    PyObject* blob = call("ValueBlob", bytes);
    ASSERT_NE(blob, nullptr);
    Py_buffer view;
    // A refused request leaves nothing to release, so the same view can be used for the next one.
    EXPECT_EQ(PyObject_GetBuffer(blob, &view, PyBUF_WRITABLE), -1);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_BufferError));
    PyErr_Clear();
    // Asks for format, shape and strides without write access. It is an ASSERT because the fields
    // below have meaning only after success.
    ASSERT_EQ(PyObject_GetBuffer(blob, &view, PyBUF_FULL_RO), 0);
    EXPECT_TRUE(view.readonly);
    EXPECT_EQ(view.len, 3);
    EXPECT_STREQ(view.format, "B");
    // The view holds a reference to its exporter, which keeps the bytes alive until
    // PyBuffer_Release.
    EXPECT_EQ(view.obj, blob);
    EXPECT_EQ(std::string(static_cast<const char*>(view.buf), 3), "abc");
    PyBuffer_Release(&view);
    Py_DECREF(blob);
    Py_DECREF(bytes);
}

}  // namespace
}  // namespace Oktra::Python
