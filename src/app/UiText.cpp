/*
 * Turns stored text bytes into Qt strings using one program-wide charset, which stays 0 until
 * CAppUI::Init sets it from the first font.
 */
#include "app/UiText.h"

#include "app/App.h"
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

QString UiText(std::uint32_t id) {
    return g_App ? UiString(g_App->GetTextList()->GetText(id)) : QString();
}
