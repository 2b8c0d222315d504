// The UI texts as the widgets show them: 8-bit texts in the code page of the
// first UI font, decoded at the boundary to Qt.
#pragma once

#include <QString>
#include <cstdint>

#include "base/UiTextIds.h"

// An 8-bit UI string (null gives the empty string).
QString UiString(const char* text);
// The UI text with the given id; a missing text gives the empty string.
QString UiText(txt::UiTextId id);

// The character set of the UI texts: that of the first UI font once the
// fonts are loaded, windows-1252 (0) before.
void SetUiCharset(std::uint8_t charset);
std::uint8_t GetUiCharset();
