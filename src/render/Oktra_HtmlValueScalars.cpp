/*
 * Turns one leaf value into marked-up text by switching on its type code. Bool and the numeric
 * codes are settled first because they share one form and differ only in the class of the span;
 * the remaining leaf codes each have a case that writes and returns true. An unlisted code leaves
 * `out` as it was, so the caller can go on to treat the value as a container.
 */
#include "Oktra_HtmlValueScalars.h"

#include "Oktra_Html.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueBlobId.h"
#include "Oktra_ValueCommitId.h"
#include "Oktra_ValueEnumeration.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueUUId.h"

namespace Oktra::HtmlValueScalars {

bool append(std::string& out, const Value& value) {
    const uint8_t code = value.typeCode();
    if (isBoolOrNumericTypeCode(code)) {
        Html::appendSpan(out, code == TypeCode::Bool ? Html::Classes::keyword : Html::Classes::number,
                         value.representation());
        return true;
    }
    // The casts below are unchecked, so typeCode() must match the real class of the value.
    switch (code) {
        case TypeCode::Void:
            Html::appendSpan(out, Html::Classes::keyword, Keywords::void_);
            return true;
        case TypeCode::BlobId:
            Html::appendSpan(out, Html::Classes::uuid, static_cast<const ValueBlobId&>(value).value().representation());
            return true;
        case TypeCode::CommitId:
            Html::appendSpan(out, Html::Classes::uuid, static_cast<const ValueCommitId&>(value).value().encoded());
            return true;
        case TypeCode::UUId:
            Html::appendSpan(out, Html::Classes::uuid, static_cast<const ValueUUId&>(value).value().representation());
            return true;
        case TypeCode::String:
            // The text between single quotes; whatever it holds shows as text.
            Html::appendSpan(out, Html::Classes::quote, value.representation());
            return true;
        // Only the size is shown, not the content: a blob whose size() is 12 reads as the blob
        // word followed by (12).
        case TypeCode::Blob:
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::blob);
            Html::appendOperator(out, "(");
            Html::appendNumber(out, static_cast<const ValueBlob&>(value).size());
            Html::appendOperator(out, ")");
            return true;
        // The dot belongs to the span's text, so a case named red shows as .red in one piece.
        case TypeCode::Enumeration:
            Html::appendSpan(out, Html::Classes::string, "." + static_cast<const ValueEnumeration&>(value).name());
            return true;
        case TypeCode::Key:
            Html::appendSpan(out, Html::Classes::uuid,
                             static_cast<const ValueKey&>(value).instanceId().representation());
            return true;
        default:
            return false;
    }
}

}  // namespace Oktra::HtmlValueScalars
