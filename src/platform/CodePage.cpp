/*
 * Converts text between Unicode and the 8-bit code page found for a font's character set. Both
 * forms of Decode end in DecodeBytes, the zero-terminated one after measuring its text, while
 * Encode goes the other way.
 */
#include "platform/CodePage.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

#include "base/CodePageTable.h"

namespace lexorin {

namespace {

QString DecodeBytes(const char* bytes, qsizetype size, std::uint8_t charset) {
    if (bytes == nullptr || size <= 0) return QString();
    QStringDecoder decoder(FindCodePage(charset).name);
    // Without a converter each byte becomes the character of the same number, so some text still
    // shows.
    if (!decoder.isValid()) return QString::fromLatin1(bytes, size);
    return decoder.decode(QByteArrayView(bytes, size));
}

}  // namespace

int CodePageOfCharset(std::uint8_t charset) {
    return FindCodePage(charset).codePage;
}

const char* CodePageName(std::uint8_t charset) {
    return FindCodePage(charset).name;
}

QString Decode(const char* bytes, std::uint8_t charset) {
    return DecodeBytes(bytes, bytes ? static_cast<qsizetype>(std::strlen(bytes)) : 0, charset);
}

QString Decode(const std::string& bytes, std::uint8_t charset) {
    return DecodeBytes(bytes.data(), static_cast<qsizetype>(bytes.size()), charset);
}

bool Encode(const QString& text, std::uint8_t charset, std::string& out) {
    out.clear();
    QStringEncoder encoder(FindCodePage(charset).name);
    if (!encoder.isValid()) return false;
    // QStringEncoder converts only when its result is stored, so this must stand before the
    // question about errors.
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return false;
    out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace lexorin
