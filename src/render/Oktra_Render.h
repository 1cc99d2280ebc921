#pragma once
// HTML and text rendering, for callers that need the whole family: the HTML pieces and pages,
// the type and value renderers, the document details view, and the renderers of KTL
// definitions as KTL text and as HTML with their driver.

#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_HtmlValueRenderer.h"
#include "Oktra_HtmlValueRendererPretty.h"
#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRenderer.h"
#include "Oktra_KTLDefinitionsRendererHtml.h"
#include "Oktra_KTLDefinitionsRendererText.h"
#include "Oktra_KTLDefinitionsRendering.h"
