#pragma once
// Pending mutations of documents on top of a state, before they are committed: each mutation is
// checked against the definitions and recorded as opcodes in a program; reads see the base state
// with the pending opcodes replayed on top. The base state is never changed. Filled once, by one
// caller on one thread, then committed.

#include <memory>

#include "Oktra_AttachmentMutating.h"
#include "Oktra_CommitStateTrace.h"
#include "Oktra_PathOperand.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class CommitState;
class ValueProgram;

class CommitMutableState final : public AttachmentMutating, public CommitStateTracing {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<CommitMutableState> make(std::shared_ptr<const CommitState> state);

    const std::shared_ptr<const CommitState>& state() const { return state_; }
    const std::shared_ptr<ValueProgram>& program() const { return program_; }

    // AttachmentGetting
    std::shared_ptr<const Definitions> definitions() const override;
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<const Attachment>& attachment) const override;
    bool has(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override;
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<const Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) const override;
    // The state's.
    std::shared_ptr<CallLock> callLock() const override;

    // AttachmentMutating
    void set(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
             const std::shared_ptr<Value>& value) override;
    void diff(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
              const std::shared_ptr<Value>& value, bool recursive) override;
    void update(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) override;
    void unionInSet(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                    const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) override;
    void subtractInSet(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                       const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) override;
    void unionInMap(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                    const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) override;
    void subtractInMap(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                       const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) override;
    void updateInMap(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                     const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) override;
    void insertInXArray(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<const Path>& path, const UUId& beforePosition, const UUId& newPosition,
                        const std::shared_ptr<Value>& value) override;
    void updateInXArray(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<const Path>& path, const UUId& position,
                        const std::shared_ptr<Value>& value) override;
    void removeInXArray(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<const Path>& path, const UUId& position) override;

    // CommitStateTracing: the base state's programs, then the pending one (without header).
    std::shared_ptr<const CommitStateTrace> trace(const std::shared_ptr<const Attachment>& attachment,
                                                  const std::shared_ptr<ValueKey>& key) const override;

    // The document with the pending opcodes replayed (null when none), a value of its own.
    std::shared_ptr<Value> currentDocument(const ValueOpcodeKey& key) const;
    ValueOpcodeKey checkKey(const std::string& where, const std::shared_ptr<const Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key) const;

    // Through make() only.
    CommitMutableState(Private, std::shared_ptr<const CommitState> state);

private:
    // The checks of a path operation; false when an empty set or map makes it record nothing.
    bool checkPathOperation(const std::string& where, const std::shared_ptr<const Attachment>& attachment,
                            const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>* value,
                            PathOperand operand) const;

    const std::shared_ptr<const CommitState> state_;
    const std::shared_ptr<ValueProgram> program_;
};

}  // namespace Oktra
