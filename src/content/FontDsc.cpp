/*
 * Holds a font description and moves it between memory and a file, reading and writing the fields
 * in one order.
 */
#include "content/FontDsc.h"

#include "base/File.h"

CFontDsc::CFontDsc() {
    Reset();
}

void CFontDsc::Reset() {
    m_faceName = "";
    m_charset = 0;
    m_size = 0;
}

int CFontDsc::Read(CFile& file) {
    if (!m_faceName.Read(file) || !file.ReadU8(m_charset) || !file.ReadI32(m_size)) {
        // A failed read may already have replaced earlier fields, so all are reset.
        Reset();
        return 0;
    }
    return 1;
}

int CFontDsc::Write(CFile& file) const {
    return m_faceName.Write(file) && file.WriteU8(m_charset) && file.WriteI32(m_size);
}

void CFontDsc::Set(const char* faceName, std::uint8_t charset, std::int32_t size) {
    m_faceName = faceName ? faceName : "";
    m_charset = charset;
    m_size = size;
}
