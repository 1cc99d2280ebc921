#pragma once
// The work the evaluation of documents does, counted where it is done, in units no machine
// changes: the programs of commits applied to a document and their opcodes, the documents copied
// and, while a caller measures them, the copies' estimated bytes. Tests of cost read it beside
// the calls of a counting driver. One count for the process, not per thread (the module's
// thread-local block is kept small): relaxed atomic increments, the counts of threads that
// evaluate at once mixed, which a test that measures does not do. The bytes, which take a walk of
// the copy, are estimated only while measured.

#include <atomic>
#include <cstdint>
#include <memory>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_Value.h"
#include "Oktra_ValueOpcode.h"

namespace Oktra {

struct CommitWork {
    std::atomic<uint64_t> programs = 0;
    std::atomic<uint64_t> opcodes = 0;
    std::atomic<uint64_t> copies = 0;
    std::atomic<uint64_t> copiedBytes = 0;
    std::atomic<bool> measuresBytes = false;

    static CommitWork& here() { return work; }
    void reset() {
        for (auto* count : {&programs, &opcodes, &copies, &copiedBytes}) count->store(0, std::memory_order_relaxed);
    }
    // Wrapped around the opcodes a replay applies, and around a copy as it is made.
    static const ValueOpcode::List& applying(const ValueOpcode::List& opcodes) {
        work.programs.fetch_add(1, std::memory_order_relaxed);
        work.opcodes.fetch_add(opcodes.size(), std::memory_order_relaxed);
        return opcodes;
    }
    static std::shared_ptr<Value> copied(std::shared_ptr<Value> copy) {
        work.copies.fetch_add(1, std::memory_order_relaxed);
        if (work.measuresBytes.load(std::memory_order_relaxed) && copy)
            work.copiedBytes.fetch_add(CommitEvaluationCache::documentBytes(copy.get()), std::memory_order_relaxed);
        return copy;
    }

private:
    static CommitWork work;
};

inline CommitWork CommitWork::work;

}  // namespace Oktra
