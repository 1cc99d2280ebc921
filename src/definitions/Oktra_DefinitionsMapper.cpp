/*
 * Translates through two id tables that make fills once: pair matches the definitions of both
 * registries by name, and type, attachment and value then go from source id to target id. Types
 * are rebuilt recursively, with one memo for each call of type. Values take a detour through
 * bytes: ValueMapper encodes the source value with its key concepts and held types already
 * replaced, and ValueReader decodes the result against the translated type and the target
 * registry. Encoder and decoder come from the same codec, since one has to read what the other
 * wrote.
 */
#include "Oktra_DefinitionsMapper.h"

#include "Oktra_ValueWriter.h"

#include <stdexcept>
#include <string>

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsTables.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_ValueHolderWalk.h"
#include "Oktra_ValueReader.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

constexpr const char* typeLocation = "Oktra::DefinitionsMapper::type";
constexpr const char* valueLocation = "Oktra::DefinitionsMapper::value";
// The locations name the writer as it stands in an unnamed namespace of this layer.
constexpr const char* writeValueLocation = "Oktra::`anonymous-namespace'::ValueMapper::writeValue";
constexpr const char* writeVariantLocation = "Oktra::`anonymous-namespace'::ValueMapper::writeVariant";
const ValueHolderWalkSite walkSite{Components::DefinitionsMapper, writeValueLocation, writeVariantLocation};

// Name text to runtime id of one kind, in the order the registry lists it; a later definition
// with a name text already indexed is skipped.
template <class List, class NameOf>
std::map<std::string, UUId> nameIndex(const List& list, NameOf nameOf) {
    std::map<std::string, UUId> index;
    for (const auto& item : list) index.emplace(nameOf(*item), item->runtimeId());
    return index;
}

// Walks the source names in text order, because the index is a std::map, so the definition
// reported as missing is the first by name and not by registry order. Names found only in the
// target are ignored. If "geo::Point" has id A in the source and id B in the target, ids gains A
// -> B. The four kinds of named type share one table, and emplace leaves an id that is already
// there untouched.
template <class List, class NameOf>
void pair(const List& sourceList, const List& targetList, NameOf nameOf, DefinitionsMapper::IdMap& ids,
          const std::string& notFoundPrefix, const std::string& notFoundSuffix) {
    const auto sourceIndex = nameIndex(sourceList, nameOf);
    const auto targetIndex = nameIndex(targetList, nameOf);
    for (const auto& [name, id] : sourceIndex) {
        const auto found = targetIndex.find(name);
        if (found == targetIndex.end()) throw std::logic_error(notFoundPrefix + name + notFoundSuffix);
        ids.emplace(id, found->second);
    }
}

// Generic, so that one lambda serves concepts, clubs, enumerations and structures alike.
const auto typeNameText = [](const auto& type) { return type.typeName().representation(); };

// Writes a value in the value writer's layout, with key concepts (and the types that any
// values hold) replaced by their target counterparts. Private to one call of value().
class ValueMapper {
public:
    // writing_ binds to *encoder_, so encoder_ must stay declared before it: members are
    // initialised in declaration order, and the parameter has been moved from by then.
    ValueMapper(const DefinitionsMapper& mapper, std::shared_ptr<StreamEncoding> encoder)
        : mapper_(mapper), encoder_(std::move(encoder)), writing_(*encoder_), typeIds_(mapper.typeIds()) {}

    // A false result from writeLeaf sends the value on to writeHolder, which is handed this object
    // as the source of translated key concepts and held types.
    void writeValue(const Value& value) {
        // Leaf kinds name no definition: written as they are.
        if (!ValueWriter::writeLeaf(value, writing_)) writeHolder(*this, writing_, value, walkSite);
    }

    // The held type is translated like the keys, so that the reader finds it in the target.
    void writeHeldType(const Value& held) { TypeWriter::write(mapper_.type(held.type()), encoder_); }
    UUId keyConcept(const ValueKey& key) const {
        // The concept of the instance; the nil id of a default key stays nil.
        const UUId& conceptId = key.typeConcept()->runtimeId();
        // The nil id bypasses the table, where tableAt throws std::out_of_range for an id without
        // a pair.
        return conceptId.isValid() ? tableAt(typeIds_, conceptId) : conceptId;
    }

private:
    // A reference, so the mapper must outlive this object; value() keeps to that by using a
    // temporary within its own call.
    const DefinitionsMapper& mapper_;
    const std::shared_ptr<StreamEncoding> encoder_;
    StreamWriting& writing_;
    const DefinitionsMapper::IdMap typeIds_;
};

}  // namespace

DefinitionsMapper::DefinitionsMapper(Private, std::shared_ptr<const Definitions> source,
                                     std::shared_ptr<const Definitions> target)
    : source_(std::move(source)), target_(std::move(target)) {}

std::shared_ptr<const DefinitionsMapper> DefinitionsMapper::make(std::shared_ptr<const Definitions> source,
                                                                 std::shared_ptr<const Definitions> target) {
    // Filled while still non-const and handed out as a pointer to const only after every pairing
    // has succeeded; a throw on the way discards it. The order of the pairings decides which error
    // wins: with both a concept and a club missing, the concept is reported.
    auto mapper = std::make_shared<DefinitionsMapper>(Private{}, std::move(source), std::move(target));
    // The arguments have been moved from, so the registries are read back from the mapper.
    const auto& from = *mapper->source_;
    const auto& to = *mapper->target_;
    pair(from.concepts(), to.concepts(), typeNameText, mapper->typeIds_, "concept not found ", "");
    pair(from.clubs(), to.clubs(), typeNameText, mapper->typeIds_, "club not found ", "");
    pair(from.enumerations(), to.enumerations(), typeNameText, mapper->typeIds_, "enumeration not found ", "");
    pair(from.structures(), to.structures(), typeNameText, mapper->typeIds_, "structure not found ", "");
    pair(
        from.attachments(), to.attachments(), [](const Attachment& attachment) { return attachment.identifier(); },
        mapper->attachmentIds_, "attachment with ", " not found");
    return mapper;
}

std::shared_ptr<const Type> DefinitionsMapper::type(const std::shared_ptr<const Type>& type) const {
    // The memo lasts for one call only: its keys are raw addresses, which mean something only
    // while the source types are alive.
    Translated translated;
    return translate(type, translated);
}

std::shared_ptr<const Type> DefinitionsMapper::translate(const std::shared_ptr<const Type>& type,
                                                         Translated& translated) const {
    // Lookup is by object, not by equality: a tuple that holds the same vector object twice
    // translates it once, while two equal but separate objects are translated separately.
    if (const auto known = translated.find(type.get()); known != translated.end()) return known->second;
    auto result = translateOnce(type, translated);
    translated.emplace(type.get(), result);
    return result;
}

// Composite types are rebuilt around translated members, and the recursion goes back through
// translate so that the memo covers every level. Named types end the descent: their id goes
// through typeIds_ and the target registry supplies the object, so the fields of a structure are
// not visited. For a vector of geo::Point, the element becomes the target's geo::Point and a new
// vector type is made around it.
std::shared_ptr<const Type> DefinitionsMapper::translateOnce(const std::shared_ptr<const Type>& type,
                                                             Translated& translated) const {
    const auto translate = [this, &translated](const std::shared_ptr<const Type>& member) {
        return this->translate(member, translated);
    };
    const auto translateAll = [&](const std::vector<std::shared_ptr<const Type>>& members) {
        std::vector<std::shared_ptr<const Type>> mapped;
        mapped.reserve(members.size());
        for (const auto& member : members) mapped.push_back(translate(member));
        return mapped;
    };
    // The cast is unchecked, so this may be called only for codes whose class derives from
    // TypeWithElement; Map is handled apart because its key type needs translating too.
    const auto elementOf = [](const std::shared_ptr<const Type>& t) {
        return static_cast<const TypeWithElement&>(*t).elementType();
    };
    switch (type->typeCode()) {
        case TypeCode::Tuple:
            return TypeTuple::make(translateAll(TypeTuple::cast(type)->types()));
        case TypeCode::Optional:
            return TypeOptional::make(translate(elementOf(type)));
        case TypeCode::Vector:
            return TypeVector::make(translate(elementOf(type)));
        case TypeCode::Set:
            return TypeSet::make(translate(elementOf(type)));
        case TypeCode::Map: {
            const auto map = TypeMap::cast(type);
            return TypeMap::make(translate(map->keyType()), translate(map->elementType()));
        }
        case TypeCode::XArray:
            return TypeXArray::make(translate(elementOf(type)));
        case TypeCode::Variant:
            return TypeVariant::make(translateAll(TypeVariant::cast(type)->types()));
        case TypeCode::Enumeration:
            return target_->checkEnumeration(tableAt(typeIds_, type->runtimeId()));
        case TypeCode::Structure:
            return target_->checkStructure(tableAt(typeIds_, type->runtimeId()));
        case TypeCode::Key:
            return TypeKey::make(translate(elementOf(type)));
        case TypeCode::Concept:
            return target_->checkConcept(tableAt(typeIds_, type->runtimeId()));
        case TypeCode::Club:
            return target_->checkClub(tableAt(typeIds_, type->runtimeId()));
        default:
            // Primitives, vec, mat, any and any_concept hold nothing that names a definition.
            if (!isTypeCode(type->typeCode()))
                throw PanicErrors::unhandledTypeCode(Components::DefinitionsMapper, typeLocation, type->typeCode());
            return type;
    }
}

std::shared_ptr<const Attachment> DefinitionsMapper::attachment(
    const std::shared_ptr<const Attachment>& attachment) const {
    // An attachment without a pair throws std::out_of_range from tableAt, before the target
    // registry is asked.
    return target_->checkAttachment(tableAt(attachmentIds_, attachment->runtimeId()));
}

std::shared_ptr<Value> DefinitionsMapper::value(const std::shared_ptr<Value>& value) const {
    const auto& codec = StreamTokenBinaryCodec::instance();
    const auto encoder = codec->createEncoder();
    // The encoder is shared with the temporary and not moved into it, because endEncoding still
    // needs it once the whole value is written.
    ValueMapper(*this, encoder).writeValue(*value);
    const Blob blob = encoder->endEncoding();
    const auto targetType = type(value->type());
    const auto decoder = codec->createDecoder(blob);
    // Reading follows the target type although the bytes were laid out by the source value, so the
    // two shapes must agree. If the blob has 24 bytes and the reader stops at offset 16, the error
    // below reports 8 left over.
    auto mapped = ValueReader::read(targetType, decoder, target_, false);
    // Data the target type did not read would be lost without a word.
    if (decoder->offset() != blob.size())
        throw StreamErrors::bytesLeftOver(Components::DefinitionsMapper, blob.size() - decoder->offset(),
                                          valueLocation);
    return mapped;
}

}  // namespace Oktra
