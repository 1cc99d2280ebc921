// The path model: building, sub-paths, texts and the stored form. The walks over values and
// types are in Oktra_PathNavigation.cpp.

#include "Oktra_Path.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_PathErrors.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueUInt64.h"
#include "Oktra_ValueUInt8.h"
#include "Oktra_ValueUUId.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueVoid.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {
constexpr const char* decodeLocation = "Oktra::Path::decode";
constexpr const char* encodeLocation = "Oktra::Path::encode";
constexpr const char* fromComponentLocation = "Oktra::Path::fromComponent";
constexpr const char* lastComponentValueLocation = "Oktra::Path::lastComponentValue";
constexpr const char* parentLocation = "Oktra::Path::parent";
// Reported by append as well as by path, so a null component and a null path give the same
// location.
constexpr const char* pathLocation = "Oktra::Path::path";
constexpr const char* regularizedLocation = "Oktra::Path::regularized";
constexpr const char* toComponentLocation = "Oktra::Path::toComponent";

// The two kinds that regularized rewrites; a path holding either of them is not regular.
bool isEntryOrElement(const PathComponent& component) {
    return component.is(PathComponentKind::Entry) || component.is(PathComponentKind::Element);
}

}  // namespace

std::shared_ptr<Path> Path::make() {
    return std::make_shared<Path>(Private{});
}

// Takes over a finished component list. The components are shared with the path they came from,
// not cloned; only the list belongs to the new path.
std::shared_ptr<Path> Path::makeWith(ComponentList components) {
    auto path = make();
    path->components_ = std::move(components);
    return path;
}

std::shared_ptr<Path> Path::fromUnwrap() {
    return make()->unwrap();
}
std::shared_ptr<Path> Path::fromIndex(uint64_t index) {
    return make()->index(index);
}
std::shared_ptr<Path> Path::fromKey(const std::shared_ptr<Value>& key) {
    return make()->key(key);
}
std::shared_ptr<Path> Path::fromPosition(const UUId& position) {
    return make()->position(position);
}
std::shared_ptr<Path> Path::fromField(const std::string& name) {
    return make()->field(name);
}
std::shared_ptr<Path> Path::fromEntry(const std::shared_ptr<Value>& key) {
    return make()->entry(key);
}
std::shared_ptr<Path> Path::fromElement(uint64_t ordinal) {
    return make()->element(ordinal);
}

// All the single-step builders end here. The path is changed in place and returned, which allows
// chains such as make()->field("a")->index(2); whoever needs the old path must call copy first.
// shared_from_this needs a path owned by a shared_ptr, which make guarantees.
std::shared_ptr<Path> Path::append(const std::shared_ptr<const PathComponent>& component) {
    if (!component) throw ContainerErrors::unexpectedNullValue(Components::Path, pathLocation);
    components_.push_back(component);
    return shared_from_this();
}

std::shared_ptr<Path> Path::unwrap() {
    return append(PathComponent::make(PathComponentKind::Unwrap, ValueVoid::instance()));
}

std::shared_ptr<Path> Path::index(uint64_t index) {
    return append(PathComponent::make(PathComponentKind::Index, ValueUInt64::make(index)));
}

std::shared_ptr<Path> Path::key(const std::shared_ptr<Value>& key) {
    return append(PathComponent::make(PathComponentKind::Key, key));
}

std::shared_ptr<Path> Path::position(const UUId& position) {
    return append(PathComponent::make(PathComponentKind::Position, ValueUUId::make(position)));
}

std::shared_ptr<Path> Path::field(const std::string& name) {
    return append(PathComponent::make(PathComponentKind::Field, ValueString::make(name)));
}

std::shared_ptr<Path> Path::entry(const std::shared_ptr<Value>& key) {
    return append(PathComponent::make(PathComponentKind::Entry, key));
}

std::shared_ptr<Path> Path::element(uint64_t ordinal) {
    return append(PathComponent::make(PathComponentKind::Element, ValueUInt64::make(ordinal)));
}

std::shared_ptr<Path> Path::path(const std::shared_ptr<const Path>& other) {
    if (!other) throw ContainerErrors::unexpectedNullValue(Components::Path, pathLocation);
    // Taken apart first: appending a path to itself doubles it.
    const ComponentList appended = other->components_;
    // insert must not be given iterators into the vector it is growing, so the copy is needed when
    // other is this path.
    components_.insert(components_.end(), appended.begin(), appended.end());
    return shared_from_this();
}

// The root path has no components and counts as regular.
bool Path::isRegular() const {
    return std::none_of(components_.begin(), components_.end(),
                        [](const auto& component) { return isEntryOrElement(*component); });
}

// The Element may stand anywhere in the path, so paths that lead further down inside a set element
// count too.
bool Path::isElementPath() const {
    return std::any_of(components_.begin(), components_.end(),
                       [](const auto& component) { return component->is(PathComponentKind::Element); });
}

// The first Entry decides. entry(k)->index(0) gives true, and so does any continuation below the
// key; entry(k)->index(1) leads to the value and gives false, as does a path that ends at the
// entry.
bool Path::isEntryKeyPath() const {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->is(PathComponentKind::Entry)) continue;
        if (i + 1 == components_.size()) return false;
        const PathComponent& next = *components_[i + 1];
        // The type code is tested before the cast below, so an Index with any other content gives
        // false instead of a cast error.
        if (!next.is(PathComponentKind::Index) || next.value()->typeCode() != TypeCode::UInt64) return false;
        return ValueUInt64::cast(next.value())->value() == 0;
    }
    return false;
}

bool Path::isEqual(const Path& other) const {
    // The sizes must be compared first because hasPrefix looks only at the components that both
    // paths have.
    if (components_.size() != other.components_.size()) return false;
    return hasPrefix(other);
}

bool Path::hasPrefix(const Path& other) const {
    const size_t common = std::min(components_.size(), other.components_.size());
    for (size_t i = 0; i < common; ++i) {
        if (!components_[i]->isEqual(*other.components_[i])) return false;
    }
    return true;
}

// The new path has its own list, so appending to it leaves this one unchanged; the components
// themselves are shared.
std::shared_ptr<Path> Path::copy() const {
    return makeWith(components_);
}

// The root has no parent and throws; a path of one component gives the root.
std::shared_ptr<Path> Path::parent() const {
    if (isRoot()) throw makePathUnexpectedRootError(Components::Path, parentLocation);
    return makeWith(ComponentList(components_.begin(), components_.end() - 1));
}

// Runs from the full path up to the root, both included. Two components give three paths, of
// lengths 2, 1 and 0.
std::vector<std::shared_ptr<Path>> Path::ancestors() const {
    std::vector<std::shared_ptr<Path>> paths;
    paths.reserve(components_.size() + 1);
    // count is lowered right after the test, so the body sees size() down to 0. Starting at size()
    // + 1 includes the full path, and the unsigned counter is never compared after wrapping.
    for (size_t count = components_.size() + 1; count-- > 0;)
        paths.push_back(makeWith(ComponentList(components_.begin(), components_.begin() + count)));
    return paths;
}

// For the root this returns another root, whereas lastComponentValue throws.
std::shared_ptr<Path> Path::lastComponent() const {
    if (isRoot()) return make();
    return makeWith(ComponentList{components_.back()});
}

const std::shared_ptr<Value>& Path::lastComponentValue() const {
    if (isRoot()) throw makePathUnexpectedRootError(Components::Path, lastComponentValueLocation);
    return components_.back()->value();
}

// Returns the tail that starts at index. The index must name an existing component, so the root
// throws for every index. With three components, fromComponent(1) holds the last two and
// toComponent(1) the first.
std::shared_ptr<Path> Path::fromComponent(uint64_t index) const {
    if (index >= components_.size()) throw makePathInvalidIndexError(Components::Path, fromComponentLocation, index);
    return makeWith(ComponentList(components_.begin() + static_cast<ptrdiff_t>(index), components_.end()));
}

// count is a length and not an index, so size() is allowed and gives a full copy, while 0 gives
// the root.
std::shared_ptr<Path> Path::toComponent(uint64_t count) const {
    if (count > components_.size()) throw makePathInvalidIndexError(Components::Path, toComponentLocation, count);
    return makeWith(ComponentList(components_.begin(), components_.begin() + static_cast<ptrdiff_t>(count)));
}

// Turns an Entry into a Key with the same value and an Element into an Index with the same
// ordinal, and shares the other components. For example field("m"), entry(k), index(1), field("x")
// becomes field("m"), key(k), field("x"). Entry paths to the key and to the value end up equal, so
// isEntryKeyPath has to be asked before the conversion.
std::shared_ptr<Path> Path::regularized() const {
    ComponentList regular;
    regular.reserve(components_.size());
    for (size_t i = 0; i < components_.size(); ++i) {
        const auto& component = components_[i];
        if (component->is(PathComponentKind::Entry)) {
            regular.push_back(PathComponent::make(PathComponentKind::Key, component->value()));
            // An Entry at the end of the path has no Index to drop and simply becomes a Key.
            if (i + 1 < components_.size()) {
                // The Index after an Entry chooses key or value; either way the regular path
                // addresses the entry's value.
                const PathComponent& next = *components_[i + 1];
                // An Entry leads to a pair, so only an Index can follow it. The error carries the
                // path's text up to and including the Entry.
                if (!next.is(PathComponentKind::Index))
                    throw makePathUnexpectedComponentError(Components::Path, regularizedLocation,
                                                           static_cast<int32_t>(PathComponentKind::Index), next.kind(),
                                                           representationUpTo(i + 1));
                // Skips the Index just examined; the loop's own step then moves on to the
                // component after it.
                ++i;
            }
        } else if (component->is(PathComponentKind::Element)) {
            regular.push_back(PathComponent::make(PathComponentKind::Index, component->value()));
        } else {
            regular.push_back(component);
        }
    }
    return makeWith(std::move(regular));
}

// The root would otherwise give an empty text, which is what representationUpTo returns for it.
std::string Path::representation() const {
    return isRoot() ? "." : representationUpTo(components_.size());
}

std::string Path::representationUpTo(uint64_t count) const {
    std::string text;
    // The smaller number is taken in 64 bits before narrowing, so a large count cannot be cut
    // short where size_t is smaller. A count beyond the end means the whole path.
    const size_t end = static_cast<size_t>(std::min<uint64_t>(count, components_.size()));
    for (size_t i = 0; i < end; ++i) text += components_[i]->text();
    return text;
}

// The stored form is one flat vector of any that alternates kind and value, so two components give
// four elements and the root an empty vector. The kind's number is stored as a uint8 and read back
// by read, so renumbering PathComponentKind would change the meaning of stored paths and the ids
// that DocumentNode::makeUUId derives from them.
void Path::write(const std::shared_ptr<StreamWriting>& writing) const {
    auto pairs = ValueVector::make(TypeVector::vectorOfAny(), false, nullptr);
    pairs->reserve(2 * components_.size());
    for (const auto& component : components_) {
        pairs->append(ValueAny::make(ValueUInt8::make(static_cast<uint8_t>(component->kind()))));
        pairs->append(ValueAny::make(component->value()));
    }
    ValueWriter::write(pairs, writing);
}

std::shared_ptr<Path> Path::read(const std::shared_ptr<StreamReading>& reading,
                                 const std::shared_ptr<const DefinitionsLookup>& definitions) {
    const auto pairs = ValueVector::cast(ValueReader::read(TypeVector::vectorOfAny(), reading, definitions, false));
    auto path = make();
    // Steps over the pairs written by write: the kind is at the even index, its value at the odd
    // one after it.
    for (uint64_t k = 0; k < pairs->size(); k += 2) {
        const uint8_t kind = ValueUInt8::cast(ValueAny::cast(pairs->at(k))->unwrap())->value();
        // An odd count fails here, on the missing value of the last pair.
        const std::shared_ptr<Value> content = ValueAny::cast(pairs->at(k + 1))->unwrap();
        switch (static_cast<PathComponentKind>(kind)) {
            case PathComponentKind::Unwrap:
                // The stored value of an Unwrap is not used; the builder supplies the void value
                // again.
                path->unwrap();
                break;
            case PathComponentKind::Index:
                // The casts here and in the cases below tie the content to its kind. Key and Entry
                // take the content as it is, since a map key may be of many types.
                path->index(ValueUInt64::cast(content)->value());
                break;
            case PathComponentKind::Key:
                path->key(content);
                break;
            case PathComponentKind::Position:
                path->position(ValueUUId::cast(content)->value());
                break;
            case PathComponentKind::Field:
                path->field(ValueString::cast(content)->value());
                break;
            case PathComponentKind::Entry:
                path->entry(content);
                break;
            case PathComponentKind::Element:
                path->element(ValueUInt64::cast(content)->value());
                break;
            default:
                // Kinds of later versions are passed over.
                break;
        }
    }
    return path;
}

// Uses a fresh encoder for each call, and write must be finished before endEncoding hands out the
// bytes.
Blob Path::encode(const std::shared_ptr<StreamCodecInstancing>& codec) const {
    if (!codec) throw ContainerErrors::unexpectedNullValue(Components::Path, encodeLocation);
    const auto encoder = codec->createEncoder();
    write(encoder);
    return encoder->endEncoding();
}

// The blob has to be decoded with the codec that encoded it. The definitions are passed on to the
// value reader.
std::shared_ptr<Path> Path::decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                   const std::shared_ptr<const DefinitionsLookup>& definitions) {
    if (!codec) throw ContainerErrors::unexpectedNullValue(Components::Path, decodeLocation);
    return read(codec->createDecoder(blob), definitions);
}

}  // namespace Oktra
