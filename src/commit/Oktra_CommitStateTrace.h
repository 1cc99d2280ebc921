/*
 * Holds the outcome of a trace as shared records, and the interface it is asked through. An
 * implementation gathers one record per replayed program into a vector, then wraps that vector
 * with the attachment, key and value it belongs to. Both records are built by their static make
 * and have const members, so one instance can be shared by several holders without its pointers or
 * its list changing.
 */
#pragma once
// How one document got its value at a state: every program that replayed opcodes on it, oldest
// first, each with the commit's header (none for pending mutations) and the record of what each
// opcode did. Tracing never reads or fills a state's caches.

#include <memory>
#include <vector>

#include "Oktra_Commit.h"

namespace Oktra {

// Declarations are enough, as shared_ptr takes its deleter where the object is made; code that
// looks inside one of these includes its header.
class Attachment;
class ValueKey;
class ValueOptional;
class ValueProcessorTrace;

class CommitStateTraceProgram {
    // The explicit constructor stops a caller from passing {} as the tag, which would otherwise
    // open the public constructor to code that cannot name Private.
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const CommitStateTraceProgram> make(CommitHeaderPtr header,
                                                               std::shared_ptr<ValueProcessorTrace> trace);

    // Null for the pending mutations of a mutable state.
    const CommitHeaderPtr& header() const { return header_; }
    const std::shared_ptr<ValueProcessorTrace>& trace() const { return trace_; }

    CommitStateTraceProgram(Private, CommitHeaderPtr header, std::shared_ptr<ValueProcessorTrace> trace)
        : header_(std::move(header)), trace_(std::move(trace)) {}

private:
    const CommitHeaderPtr header_;
    const std::shared_ptr<ValueProcessorTrace> trace_;
};

using CommitStateTracePrograms = std::vector<std::shared_ptr<const CommitStateTraceProgram>>;

class CommitStateTrace {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const CommitStateTrace> make(std::shared_ptr<const Attachment> attachment,
                                                        std::shared_ptr<ValueKey> key,
                                                        std::shared_ptr<ValueOptional> value,
                                                        CommitStateTracePrograms programs);

    const std::shared_ptr<const Attachment>& attachment() const { return attachment_; }
    const std::shared_ptr<ValueKey>& key() const { return key_; }
    const std::shared_ptr<ValueOptional>& value() const { return value_; }
    // The reference lives as long as the trace: hold the trace's pointer while iterating, or copy
    // the vector.
    const CommitStateTracePrograms& programs() const { return programs_; }

    CommitStateTrace(Private, std::shared_ptr<const Attachment> attachment, std::shared_ptr<ValueKey> key,
                     std::shared_ptr<ValueOptional> value, CommitStateTracePrograms programs)
        : attachment_(std::move(attachment)),
          key_(std::move(key)),
          value_(std::move(value)),
          programs_(std::move(programs)) {}

private:
    const std::shared_ptr<const Attachment> attachment_;
    const std::shared_ptr<ValueKey> key_;
    const std::shared_ptr<ValueOptional> value_;
    // Const fixes the list and its order; a move of the trace would therefore copy the vector.
    const CommitStateTracePrograms programs_;
};

class CommitStateTracing {
public:
    virtual ~CommitStateTracing() = default;
    virtual std::shared_ptr<const CommitStateTrace> trace(const std::shared_ptr<const Attachment>& attachment,
                                                          const std::shared_ptr<ValueKey>& key) const = 0;

protected:
    // Protected, so that copying or assigning through a reference to the interface does not
    // compile, while a derived class can still do both.
    CommitStateTracing() = default;
    CommitStateTracing(const CommitStateTracing&) = default;
    CommitStateTracing& operator=(const CommitStateTracing&) = default;
};

}  // namespace Oktra
