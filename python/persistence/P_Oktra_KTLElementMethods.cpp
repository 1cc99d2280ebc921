/*
 * Turns a KTL type or literal, known only by its base class, into the Python wrapper for its
 * concrete kind. The node states its kind, the pointer is cast to match, and the wrapper shares
 * ownership of the same node. Empty pointers become None, so callers need no test of their own.
 */
#include "P_Oktra_KTLElementMethods.h"

#include "Oktra_KTLLiteral.h"
#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "P_Oktra_KTLLiteralList.h"
#include "P_Oktra_KTLLiteralValue.h"
#include "P_Oktra_KTLTypeKey.h"
#include "P_Oktra_KTLTypeMap.h"
#include "P_Oktra_KTLTypeMat.h"
#include "P_Oktra_KTLTypeOptional.h"
#include "P_Oktra_KTLTypeReference.h"
#include "P_Oktra_KTLTypeSet.h"
#include "P_Oktra_KTLTypeTuple.h"
#include "P_Oktra_KTLTypeVariant.h"
#include "P_Oktra_KTLTypeVec.h"
#include "P_Oktra_KTLTypeVector.h"
#include "P_Oktra_KTLTypeXArray.h"

namespace Oktra::Python {

namespace {

template <class Class>
PyObject* wrapAs(const std::shared_ptr<const KTLType>& type) {
    // static_pointer_cast checks nothing at run time. Each case below must pair a kind with the
    // wrapper of that very kind, since a wrong pair could compile and then read the node as
    // another class.
    return Class::wrap(std::static_pointer_cast<typename Class::Runtime>(type));
}

}  // namespace

PyObject* wrapKTLType(const std::shared_ptr<const KTLType>& type) {
    if (type == nullptr) Py_RETURN_NONE;
    // The kind is the node's own class: every KTL type class is final.
    switch (type->kind()) {
        case KTLTypeKind::Key:
            return wrapAs<P_Oktra_KTLTypeKey>(type);
        case KTLTypeKind::Vec:
            return wrapAs<P_Oktra_KTLTypeVec>(type);
        case KTLTypeKind::Mat:
            return wrapAs<P_Oktra_KTLTypeMat>(type);
        case KTLTypeKind::Tuple:
            return wrapAs<P_Oktra_KTLTypeTuple>(type);
        case KTLTypeKind::Optional:
            return wrapAs<P_Oktra_KTLTypeOptional>(type);
        case KTLTypeKind::Vector:
            return wrapAs<P_Oktra_KTLTypeVector>(type);
        case KTLTypeKind::Set:
            return wrapAs<P_Oktra_KTLTypeSet>(type);
        case KTLTypeKind::Map:
            return wrapAs<P_Oktra_KTLTypeMap>(type);
        case KTLTypeKind::XArray:
            return wrapAs<P_Oktra_KTLTypeXArray>(type);
        case KTLTypeKind::Variant:
            return wrapAs<P_Oktra_KTLTypeVariant>(type);
        case KTLTypeKind::Reference:
            return wrapAs<P_Oktra_KTLTypeReference>(type);
    }
    // Reached only when the kind matches no case above; a new kind gives None until it gets a
    // case.
    Py_RETURN_NONE;
}

PyObject* wrapKTLLiteral(const std::shared_ptr<const KTLLiteral>& literal) {
    if (literal == nullptr) Py_RETURN_NONE;
    // isList() alone decides, so whatever is not a list is cast to KTLLiteralValue. A third sort
    // of literal would need its own test before that cast.
    if (literal->isList()) return P_Oktra_KTLLiteralList::wrap(std::static_pointer_cast<const KTLLiteralList>(literal));
    return P_Oktra_KTLLiteralValue::wrap(std::static_pointer_cast<const KTLLiteralValue>(literal));
}

}  // namespace Oktra::Python
