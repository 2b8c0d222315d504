/*
 * Decodes 8-bit UI texts with one shared character set; changing it affects later calls only, not
 * strings already returned.
 */
#include "workspace/UiText.h"

#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "platform/CodePage.h"

namespace {
std::uint8_t g_uiCharset = 0;
}  // namespace

void SetUiCharset(std::uint8_t charset) {
    g_uiCharset = charset;
}
std::uint8_t GetUiCharset() {
    return g_uiCharset;
}

QString UiString(const char* text) {
    return text ? lexorin::Decode(text, g_uiCharset) : QString();
}

QString UiText(txt::UiTextId id) {
    const CAppTextList* texts = AppServices().GetTextList();
    // Without a text list every id gives the empty string.
    return texts ? UiString(texts->GetText(id)) : QString();
}
