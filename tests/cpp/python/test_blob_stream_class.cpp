// pyoktra.BlobStream over a stream that the runtime drives, as a store drives it between
// blob_stream_create and blob_stream_close: Python sees the live record, and the refusals of
// the stream reach Python through the error boundary. Runs in the interpreter that
// test_wrapper_layer.cpp starts for this executable.

#include <Python.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Oktra_BlobLayout.h"
#include "Oktra_BlobStream.h"
#include "Oktra_UUId.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_BlobStream.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {
namespace {

struct Raised {
    PyObject* type = nullptr;
    std::string text;
};

// The pending exception's class and str(), cleared.
Raised takeRaised() {
    Raised raised;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    raised.type = type;
    if (value != nullptr) {
        OwnedObject text(PyObject_Str(value));
        if (text) raised.text = PyUnicode_AsUTF8(text.get());
    }
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return raised;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BlobStreamClass : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Py_IsInitialized());
        module_ = PyImport_ImportModule("pyoktra");  // the classes are registered
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { Py_XDECREF(module_); }

    // The method's result, owned; null with the error left pending.
    static OwnedObject call(PyObject* object, const char* name) {
        return OwnedObject(PyObject_CallMethod(object, name, nullptr));
    }
    static unsigned long long number(PyObject* object, const char* name) {
        OwnedObject result = call(object, name);
        EXPECT_TRUE(result);
        return result ? PyLong_AsUnsignedLongLong(result.get()) : ~0ULL;
    }
    static bool closed(PyObject* object) {
        OwnedObject result = call(object, "is_closed");
        EXPECT_TRUE(result && PyBool_Check(result.get()));
        return result.get() == Py_True;
    }
    // A runtime step of the store, run inside the boundary as a store method would be.
    template <class Step>
    static Raised refusedStep(Step step) {
        PyObject* result = guard([&]() -> PyObject* {
            step();
            Py_RETURN_NONE;
        });
        EXPECT_EQ(result, nullptr);
        Py_XDECREF(result);
        return takeRaised();
    }

    PyObject* module_ = nullptr;
};

TEST_F(BlobStreamClass, FollowsTheStreamAndAnswersTheIdOnceClosed) {
    auto stream = BlobStream::make(UUId::create(), BlobLayout::parse("uchar-1"), 10);
    OwnedObject object(P_Oktra_BlobStream::wrap(stream));
    ASSERT_TRUE(object);
    EXPECT_TRUE(P_Oktra_BlobStream::check(object.get()));
    EXPECT_EQ(number(object.get(), "remaining"), 10u);
    EXPECT_EQ(number(object.get(), "offset"), 0u);

    stream->append("0123", 4);
    EXPECT_EQ(number(object.get(), "remaining"), 6u);
    EXPECT_EQ(number(object.get(), "offset"), 4u);
    EXPECT_FALSE(closed(object.get()));

    Raised early = refusedStep([&] { stream->close(); });
    EXPECT_EQ(early.type, oktraErrorClass());
    EXPECT_TRUE(endsWith(early.text,
                         ":Oktra.BlobStream:BlobStreamErrors:2:missing 6 bytes to close the stream for the "
                         "expected size of 10 bytes."))
        << early.text;
    EXPECT_FALSE(call(object.get(), "blob_id"));
    Raised notClosed = takeRaised();
    EXPECT_EQ(notClosed.type, oktraErrorClass());
    EXPECT_TRUE(endsWith(notClosed.text, ":Oktra.BlobStream:BlobStreamErrors:1:the blob stream is not closed."))
        << notClosed.text;

    stream->append("456789", 6);
    stream->close();
    EXPECT_TRUE(closed(object.get()));
    OwnedObject id = call(object.get(), "blob_id");
    ASSERT_TRUE(id);
    OwnedObject text = call(id.get(), "representation");
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(PyUnicode_AsUTF8(text.get())), "6698d337278f0555669665d6a7ce5ef12b57eebb");

    Raised late = refusedStep([&] { stream->append("x", 1); });
    EXPECT_EQ(late.type, oktraErrorClass());
    EXPECT_TRUE(endsWith(late.text, ":Oktra.BlobStream:BlobStreamErrors:0:the blob stream is closed.")) << late.text;
}

TEST_F(BlobStreamClass, IdOfTheBytesAppended) {
    auto stream = BlobStream::make(UUId::create(), BlobLayout::parse("uchar-1"), 3);
    OwnedObject object(P_Oktra_BlobStream::wrap(stream));
    ASSERT_TRUE(object);
    stream->append("abc", 3);
    stream->close();
    OwnedObject id = call(object.get(), "blob_id");
    ASSERT_TRUE(id);
    OwnedObject text = call(id.get(), "representation");
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(PyUnicode_AsUTF8(text.get())), "2651856eea04db7d4823d1914b1ad78618d13417");
    // The wrapper shares the record: dropping it leaves the store's stream intact.
    Py_DECREF(object.release());
    EXPECT_TRUE(stream->isClosed());
}

}  // namespace
}  // namespace Oktra::Python
