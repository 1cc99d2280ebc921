#pragma once
// The work the evaluation of documents does, counted where it is done, in units no machine
// changes: the programs of commits applied to a document and their opcodes, the documents copied
// and, while a caller measures them, the copies' estimated bytes. Tests of cost read it beside
// the calls of a counting driver. Per thread, as a state is used by one thread at a time; a
// count is an increment, and the bytes, which take a walk of the copy, are estimated only while
// measured.

#include <cstdint>
#include <memory>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_Value.h"
#include "Oktra_ValueOpcode.h"

namespace Oktra {

struct CommitWork {
    uint64_t programs = 0;
    uint64_t opcodes = 0;
    uint64_t copies = 0;
    uint64_t copiedBytes = 0;
    bool measuresBytes = false;

    static CommitWork& here() { return work; }
    // Wrapped around the opcodes a replay applies, and around a copy as it is made.
    static const ValueOpcode::List& applying(const ValueOpcode::List& opcodes) {
        ++work.programs;
        work.opcodes += opcodes.size();
        return opcodes;
    }
    static std::shared_ptr<Value> copied(std::shared_ptr<Value> copy) {
        ++work.copies;
        if (work.measuresBytes && copy) work.copiedBytes += CommitEvaluationCache::documentBytes(copy.get());
        return copy;
    }

private:
    static thread_local CommitWork work;
};

inline thread_local CommitWork CommitWork::work;

}  // namespace Oktra
