#include "platform/CodePage.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace lexorin {

namespace {

struct CharsetCodePage {
    std::uint8_t charset;
    int codePage;
    const char* name;
};

// The names ICU knows them by; the multi-byte ones under their common names.
constexpr CharsetCodePage kCodePages[] = {
    {238, 1250, "windows-1250"}, {204, 1251, "windows-1251"}, {161, 1253, "windows-1253"},
    {162, 1254, "windows-1254"}, {177, 1255, "windows-1255"}, {178, 1256, "windows-1256"},
    {186, 1257, "windows-1257"}, {222, 874, "windows-874"},   {163, 1258, "windows-1258"},
    {128, 932, "Shift_JIS"},     {129, 949, "windows-949"},   {134, 936, "GBK"},
    {136, 950, "Big5"},
};

constexpr CharsetCodePage kWestern = {0, 1252, "windows-1252"};

const CharsetCodePage& Find(std::uint8_t charset) {
    for (const auto& cp : kCodePages) {
        if (cp.charset == charset) return cp;
    }
    return kWestern;
}

QString DecodeBytes(const char* bytes, qsizetype size, std::uint8_t charset) {
    if (bytes == nullptr || size <= 0) return QString();
    QStringDecoder decoder(Find(charset).name);
    if (!decoder.isValid()) return QString::fromLatin1(bytes, size);
    return decoder.decode(QByteArrayView(bytes, size));
}

}  // namespace

int CodePageOfCharset(std::uint8_t charset) {
    return Find(charset).codePage;
}

const char* CodePageName(std::uint8_t charset) {
    return Find(charset).name;
}

QString Decode(const char* bytes, std::uint8_t charset) {
    return DecodeBytes(bytes, bytes ? static_cast<qsizetype>(std::strlen(bytes)) : 0, charset);
}

QString Decode(const std::string& bytes, std::uint8_t charset) {
    return DecodeBytes(bytes.data(), static_cast<qsizetype>(bytes.size()), charset);
}

bool Encode(const QString& text, std::uint8_t charset, std::string& out) {
    out.clear();
    QStringEncoder encoder(Find(charset).name);
    if (!encoder.isValid()) return false;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return false;
    out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace lexorin
