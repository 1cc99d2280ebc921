#pragma once
// The Python methods of the commit-database classes that are one operation of their runtime
// object as it is: the forms of the key/value database's methods (P_OktraDatabasingMethods.h)
// plus those of commit ids, commit records and blob transfers. A commit operation becomes a
// method row without a body of its own (generated in P_OktraStoreOperationMethods.cpp):
//
//     method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::commitIds>::call,
//            "commit_ids($self)\n--\n\nReturn the set of commit_ids.">()
//
// The forwarder is the key/value one, given this file's arguments and results.

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Oktra_CommitId.h"
#include "P_OktraDatabasingMethods.h"
#include "P_Oktra_CommitData.h"
#include "P_Oktra_CommitHeader.h"
#include "P_Oktra_ValueCommitId.h"

namespace Oktra {
class BlobData;
class CommitData;
class CommitHeader;
class CommitSyncData;
}  // namespace Oktra

namespace Oktra::Python {

// The shared runtime objects of the elements of a sequence, each an object of `Class`, in
// order. TypeError "element at index <i> must be <what>, not <type>" for any other element,
// and the sequence's own error when its length or an item cannot be had (all thrown as
// PythonErrorSet). The caller tests that `sequence` is one.
template <class Class>
std::vector<std::shared_ptr<typename Class::Runtime>> sharedOfSequence(PyObject* sequence, const char* what) {
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) throwPythonError();
    std::vector<std::shared_ptr<typename Class::Runtime>> shared;
    // A length is a claim of the object, not a count of items: reserve no more than is sane.
    shared.reserve(static_cast<size_t>(std::min<Py_ssize_t>(length, 1 << 16)));
    for (Py_ssize_t i = 0; i < length; ++i) {
        OwnedObject item(PySequence_GetItem(sequence, i));
        if (!item) throwPythonError();
        if (!Class::check(item.get())) {
            PyErr_Format(PyExc_TypeError, "element at index %zd must be %s, not %s", i, what,
                         Py_TYPE(item.get())->tp_name);
            throwPythonError();
        }
        shared.push_back(Class::shared(item.get()));
    }
    return shared;
}

namespace CommitDatabasingMethods {

// ---- arguments: those of the key/value methods, and the commit ones

template <class T>
struct Argument : DatabasingMethods::Argument<T> {};

template <>
struct Argument<CommitId> {
    using Python = Instance<P_Oktra_ValueCommitId>;
    static const CommitId& take(const Python& argument);
};
// Any object that decodes to a set<commit_id> (under "checkValue").
template <>
struct Argument<std::set<CommitId>> {
    using Python = PyObject*;
    static std::set<CommitId> take(PyObject* argument);
};
template <>
struct Argument<std::shared_ptr<const CommitData>> {
    using Python = Instance<P_Oktra_CommitData>;
    static const std::shared_ptr<const CommitData>& take(const Python& argument) { return argument.shared(); }
};
// A sequence of pyoktra.BlobData: TypeError "blob_datas is not a seq" for anything else.
template <>
struct Argument<std::vector<std::shared_ptr<const BlobData>>> {
    using Python = PyObject*;
    static std::vector<std::shared_ptr<const BlobData>> take(PyObject* argument);
};

// ---- results: those of the key/value methods, and the commit ones

using DatabasingMethods::result;
PyObject* result(const CommitId& id);
PyObject* result(const std::set<CommitId>& ids);
PyObject* result(const std::optional<CommitId>& id);
PyObject* result(const std::shared_ptr<const CommitData>& commitData);  // None for none
PyObject* result(const std::vector<std::shared_ptr<const CommitData>>& commitDatas);
PyObject* result(const std::vector<std::shared_ptr<const BlobData>>& blobDatas);
PyObject* result(const std::shared_ptr<const CommitSyncData>& syncData);
PyObject* result(const std::shared_ptr<const CommitHeader>& header);

// ---- the forwarding method of one operation

// The results of this list, among the overloads above: the key/value ones and the commit ones.
struct Results {
    template <class T>
    static PyObject* of(T&& value) {
        return result(std::forward<T>(value));
    }
};

template <class Self, auto Member>
using Forward = DatabasingMethods::ForwardWith<Argument, Results, Self, Member>;

// ---- the methods whose Python form differs from their operation

// A driver answers no header for a commit it does not hold; Python gets the error the commit
// database raises for it (CommitErrors 1) rather than a header of nothing.
std::shared_ptr<const CommitHeader> requireHeader(std::shared_ptr<const CommitHeader> header, const CommitId& commitId);

template <class Self>
PyObject* commitHeader(PyObject* self, Instance<P_Oktra_ValueCommitId> commitId) {
    const CommitId& id = Argument<CommitId>::take(commitId);
    return P_Oktra_CommitHeader::wrap(requireHeader(Self::get(self).commitHeader(id), id));
}

// Omitted: every commit. Given, even as None: decoded as a set of commit ids.
template <class Self>
PyObject* commitDatas(PyObject* self, PyObject* commitIds) {
    if (commitIds == nullptr) return result(Self::get(self).commitDataAll());
    return result(Self::get(self).commitDatas(Argument<std::set<CommitId>>::take(commitIds)));
}

}  // namespace CommitDatabasingMethods

}  // namespace Oktra::Python
