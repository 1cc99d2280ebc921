#pragma once
// The location of a portion of a value: the ordered steps (components) from the root of a
// value, usually a stored document, down to one element, field, entry or content inside it.
// The root path has no component and addresses the whole value.
//
// Classes of paths used throughout: a regular path has no Entry and no Element component (only
// those are accepted by `set` and by the mutations of stored documents); an element path has
// an Element; an entry-key path has its first Entry followed by Index 0 (the key of the entry;
// Index 1 addresses the entry's value).
//
// A path lives in a shared pointer only (it hands itself out from the appending calls) and
// changes only by appending. Every derived path is a new path sharing the unchanged component
// objects. No locks: appending while another thread reads the path is not allowed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_PathComponent.h"

namespace Oktra {

class DefinitionsLookup;
class Path;
class StreamCodecInstancing;
class StreamReading;
class StreamWriting;
class Type;
class UUId;

// The parts of an element path: the set's path, the ordinal of the first Element, and the path
// inside that element.
struct PathElementInfo {
    std::shared_ptr<Path> setPath;
    std::shared_ptr<Path> elementPath;
    uint64_t index = 0;
};

// The parts of an entry-key path: the map's path, the key of the (last) Entry, and the path
// inside that key. The key is the component's own object.
struct PathEntryKeyInfo {
    std::shared_ptr<Path> mapPath;
    std::shared_ptr<Path> keyPath;
    std::shared_ptr<Value> key;
};

class Path : public std::enable_shared_from_this<Path> {
    struct Private {
        explicit Private() = default;
    };

public:
    using ComponentList = std::vector<std::shared_ptr<const PathComponent>>;

    static std::shared_ptr<Path> make();
    static std::shared_ptr<Path> fromUnwrap();
    static std::shared_ptr<Path> fromIndex(uint64_t index);
    static std::shared_ptr<Path> fromKey(const std::shared_ptr<Value>& key);
    static std::shared_ptr<Path> fromPosition(const UUId& position);
    static std::shared_ptr<Path> fromField(const std::string& name);
    static std::shared_ptr<Path> fromEntry(const std::shared_ptr<Value>& key);
    static std::shared_ptr<Path> fromElement(uint64_t ordinal);

    // Appending: each returns this path, so that calls chain. Values are copied into the new
    // component; ContainerErrors 0 for a null key or path.
    std::shared_ptr<Path> unwrap();
    std::shared_ptr<Path> index(uint64_t index);
    std::shared_ptr<Path> key(const std::shared_ptr<Value>& key);
    std::shared_ptr<Path> position(const UUId& position);
    std::shared_ptr<Path> field(const std::string& name);
    std::shared_ptr<Path> entry(const std::shared_ptr<Value>& key);
    std::shared_ptr<Path> element(uint64_t ordinal);
    std::shared_ptr<Path> append(const std::shared_ptr<const PathComponent>& component);
    // Appends the other path's components (shared); a path appended to itself doubles.
    std::shared_ptr<Path> path(const std::shared_ptr<const Path>& other);

    const ComponentList& components() const { return components_; }
    uint64_t size() const { return components_.size(); }
    bool isRoot() const { return components_.empty(); }
    bool isRegular() const;
    bool isElementPath() const;
    bool isEntryKeyPath() const;
    // Same length, same kinds and equal values. Paths have no order.
    bool isEqual(const Path& other) const;
    // Over the shorter length only: true both ways for .a and .a[0], and for the root.
    bool hasPrefix(const Path& other) const;

    std::shared_ptr<Path> copy() const;
    // PathErrors 0 for the root.
    std::shared_ptr<Path> parent() const;
    // The path itself (a copy), then each shorter prefix down to the root.
    std::vector<std::shared_ptr<Path>> ancestors() const;
    // A path of the last component; the root for the root.
    std::shared_ptr<Path> lastComponent() const;
    // The last component's own value; PathErrors 0 for the root.
    const std::shared_ptr<Value>& lastComponentValue() const;
    // Components `index` to the end; PathErrors 20 unless index < size.
    std::shared_ptr<Path> fromComponent(uint64_t index) const;
    // The first `count` components; PathErrors 20 when count > size.
    std::shared_ptr<Path> toComponent(uint64_t count) const;
    // Entry(k) (with the Index after it) becomes Key(k), Element(i) becomes Index(i).
    // PathErrors 2 when an Entry is followed by anything but an Index.
    std::shared_ptr<Path> regularized() const;

    // "." for the root, else the steps' texts run together: .items[2].name, .m['k'].entry[0].
    std::string representation() const;
    // The texts of the first `count` components (all of them when count is larger); "" for 0.
    std::string representationUpTo(uint64_t count) const;

    // The stored form: a vector<any> holding, per component, its kind as a uint8 and its
    // value, written by the value writer with nothing around it.
    void write(const std::shared_ptr<StreamWriting>& writing) const;
    // The stored form read back, the input being untrusted (the value reader bounds counts and
    // nesting). The definitions resolve named types inside keys. Pairs of an unknown kind are
    // skipped. Nothing of a partly read path is returned.
    static std::shared_ptr<Path> read(const std::shared_ptr<StreamReading>& reading,
                                      const std::shared_ptr<const DefinitionsLookup>& definitions);
    Blob encode(const std::shared_ptr<StreamCodecInstancing>& codec) const;
    // Bytes after the path are not examined.
    static std::shared_ptr<Path> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                        const std::shared_ptr<const DefinitionsLookup>& definitions);

    // Walks over values and types. The target is never null (ContainerErrors 0).

    // The addressed portion: the object inside the target where the container keeps value
    // objects, a fresh object for vec and mat numbers, set elements (a copy) and entries (a new
    // tuple of a copy of the key and the stored value). The root gives the target itself.
    std::shared_ptr<Value> at(const std::shared_ptr<Value>& target) const;
    // Replaces the addressed portion in place; a map entry is inserted when its key is absent.
    // Refuses the root (PathErrors 0), a path that is not regular (20), and a walk that passes
    // through a set element (1, naming the set type): the element would be a copy, and writing
    // into it would change nothing. Set elements are changed with `patch`.
    void set(const std::shared_ptr<Value>& target, std::shared_ptr<Value> value) const;
    // Replaces the portion addressed through set elements or map keys: the element or entry is
    // taken out, changed and put back where its new value sorts. PathErrors 21 for a regular
    // path. A failure leaves the target as it was.
    void patch(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const;
    // The type of the addressed portion, found by walking the value down to its container.
    std::shared_ptr<const Type> type(const std::shared_ptr<Value>& target) const;
    // The type of the portion the path addresses in a value of `type`, or null when the path
    // enters an any or a variant. An Entry followed by Index 0 or 1 is the entry's key or value,
    // as `at` and `type` see it. `where` is the location of every error.
    std::shared_ptr<const Type> checkType(const std::string& where, const std::shared_ptr<const Type>& type) const;
    // Whether `at` would reach a value (false instead of the walk's errors); sets are never
    // entered.
    bool isApplicable(const std::shared_ptr<Value>& target) const;
    // PathErrors 21 for a regular path.
    PathElementInfo elementInfo() const;
    // PathErrors 21 for a regular path; 2 or 20 for an Entry followed by anything but Index 0.
    PathEntryKeyInfo entryKeyInfo() const;

    explicit Path(Private) {}
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

private:
    static std::shared_ptr<Path> makeWith(ComponentList components);
    // The value reached after the first `count` components. With `enterSets` false a set on
    // the way fails with the unsupported-type error.
    std::shared_ptr<Value> walk(const std::shared_ptr<Value>& target, uint64_t count, const std::string& where,
                                bool enterSets) const;
    void patchAt(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const;
    // The place of the first Entry or Element component, or size() when there is none.
    uint64_t firstEntryOrElement() const;

    ComponentList components_;
};

}  // namespace Oktra
