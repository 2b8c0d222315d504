#include "base/AppTextList.h"

#include <string>

#include "base/File.h"
#include "base/TreePaths.h"

int CAppTextList::Load(CFile& file) {
    if (!file.Open(treepaths::AppTextPath().c_str(), CFile::ModeRead, true)) return 0;
    int ok = file.ReadU32(m_textSetId) && m_texts.Read(file);
    file.Close();
    if (!ok) {
        m_texts.Clear();
        m_textSetId = 0;
    }
    return ok;
}
