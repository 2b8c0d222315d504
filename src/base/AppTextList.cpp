/*
 * Loads a text-set id and its texts together and resets both when either fails, so an id never
 * stands beside texts that did not load.
 */
#include "base/AppTextList.h"

#include <string>

#include "base/File.h"
#include "base/TreePaths.h"

int CAppTextList::Load(CFile& file) {
    if (!file.Open(treepaths::AppTextPath().c_str(), CFile::ModeRead, true, kMaxFileSize)) return 0;
    int ok = Read(file);
    file.Close();
    return ok;
}

int CAppTextList::Read(CFile& file) {
    int ok = file.ReadU32(m_textSetId) && m_texts.Read(file);
    if (!ok) {
        m_texts.Clear();
        m_textSetId = 0;
    }
    return ok;
}
