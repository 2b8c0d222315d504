/*
 * Writes the files of a content tree through the content writers, taking the paths from treepaths.
 * The methods return the builder for chaining, and those that write gather their results in m_ok.
 * A failure stays recorded while later calls still write, so a test checks Ok() once at the end.
 * Theme is built from the single-file methods, and its items come from MakeItems and ItemText.
 */
#include "support/TreeBuilder.h"

#include "base/File.h"
#include "base/Text.h"
#include "base/TreePaths.h"
#include "lib/Writers.h"

namespace testsupport {

namespace {

// Writes the layout shared by versions 1 and 2, which differ only in the flags: one byte from
// flagByte in version 1, the 32-bit record.flags in version 2. The record's reserved word is not
// written in either.
bool WriteOldThemeDsc(const std::string& path, const datatree::ThemeDscRecord& record, std::uint32_t version,
                      std::uint8_t flagByte) {
    CFile file;
    if (!datatree::OpenForWrite(file, path)) return false;
    // The chain stops at the first failed write, and FinishWrite gets the outcome.
    bool ok = file.WriteU32(version) && file.WriteU32(record.themeId) && file.WriteI32(record.lngId) &&
              file.WriteU32(record.words) && file.WriteU32(record.sentences) &&
              (version == 1 ? file.WriteU8(flagByte) : file.WriteU32(record.flags)) &&
              CText(record.name.c_str()).Write(file);
    return datatree::FinishWrite(file, ok);
}

}  // namespace

bool WriteThemeDscV1(const std::string& path, const datatree::ThemeDscRecord& record, std::uint8_t flagByte) {
    return WriteOldThemeDsc(path, record, 1, flagByte);
}

bool WriteThemeDscV2(const std::string& path, const datatree::ThemeDscRecord& record) {
    // The 0 has no effect, since version 2 takes its flags from the record.
    return WriteOldThemeDsc(path, record, 2, 0);
}

TreeBuilder& TreeBuilder::Config(std::int32_t nativeId, std::int32_t learnedId) {
    m_services.GetCfg()->SetTextSetId(nativeId);
    m_services.GetCfg()->SetLearnedLngId(learnedId);
    return *this;
}

TreeBuilder& TreeBuilder::Texts(const std::map<std::uint32_t, std::string>& texts) {
    // m_ok stands last so that the write runs even after an earlier failure. The list is loaded
    // only when the write succeeded.
    m_ok = datatree::WriteAppText(m_services / "Data/AppText.dat", 1, texts) &&
           m_services.GetTextList()->Load(m_services.GetAppFile()) && m_ok;
    return *this;
}

TreeBuilder& TreeBuilder::Language(std::int32_t id, const std::vector<std::uint32_t>& builtIn,
                                   const std::vector<std::uint32_t>& user, bool writeUTList) {
    datatree::LngDscRecord record;
    record.id = id;
    record.themes = builtIn;
    record.firstText = "first";
    record.secondText = "second";
    record.printFont.size = 12;
    m_ok = datatree::WriteLngDsc(treepaths::LngDscPath(id), record) && m_ok;
    // An empty user list with writeUTList true still writes the file, so a test can tell an empty
    // list from an absent one.
    if (!user.empty() || writeUTList)
        m_ok = datatree::WriteUTList(treepaths::UTListPath(id), static_cast<std::uint32_t>(id), user) && m_ok;
    return *this;
}

TreeBuilder& TreeBuilder::ThemeDsc(std::uint32_t themeId, std::int32_t lngId, std::uint32_t words,
                                   std::uint32_t sentences, std::uint32_t flags, const std::string& name,
                                   std::uint32_t version, std::uint32_t reserved) {
    datatree::ThemeDscRecord record{themeId, lngId, words, sentences, flags, reserved, name};
    const std::string path = treepaths::ThemeDscPath(themeId, lngId);
    // Version 1 keeps only the low eight bits of the flags: 0x106 is stored as 0x06. Any version
    // other than 1 or 2 goes to the current writer, the only one here that is handed the reserved
    // word to keep.
    bool ok = version == 1   ? WriteThemeDscV1(path, record, static_cast<std::uint8_t>(flags))
              : version == 2 ? WriteThemeDscV2(path, record)
                             : datatree::WriteThemeDsc(path, record);
    m_ok = ok && m_ok;
    return *this;
}

TreeBuilder& TreeBuilder::ItemFile(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind,
                                   const Items& items) {
    m_ok = datatree::WriteItemFile(treepaths::ItemFilePath(themeId, lngId, kind), themeId,
                                   static_cast<std::uint32_t>(lngId), items) &&
           m_ok;
    return *this;
}

TreeBuilder& TreeBuilder::Grammar(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId,
                                  const std::string& text) {
    m_ok = datatree::WriteGrammar(treepaths::GrammarPath(themeId, nativeId, learnedId), themeId, nativeId,
                                  learnedId, text) &&
           m_ok;
    return *this;
}

// Kind 0 gives "w" and any other kind "s": kind 0, id 3, language 7 makes "w3-7". The language in
// the text lets a test see which file an item came from.
std::string TreeBuilder::ItemText(std::int32_t kind, std::uint32_t id, std::int32_t lngId) {
    return (kind == 0 ? "w" : "s") + std::to_string(id) + "-" + std::to_string(lngId);
}

// Ids start at 1, and a count of 0 gives an empty list.
TreeBuilder::Items TreeBuilder::MakeItems(std::int32_t kind, std::uint32_t count, std::int32_t lngId) {
    Items items;
    for (std::uint32_t id = 1; id <= count; ++id) items.push_back({id, ItemText(kind, id, lngId)});
    return items;
}

TreeBuilder& TreeBuilder::Theme(std::uint32_t themeId, const std::vector<std::int32_t>& lngs,
                                std::uint32_t words, std::uint32_t sentences, std::uint32_t flags,
                                const std::string& name) {
    // A count of 0 leaves out that item file, but the descriptor is still written. Languages 1 and
    // 2 with 3 words and 0 sentences give two descriptors and two word files.
    for (std::int32_t lng : lngs) {
        ThemeDsc(themeId, lng, words, sentences, flags, name + " " + std::to_string(lng));
        if (words) ItemFile(themeId, lng, 0, MakeItems(0, words, lng));
        if (sentences) ItemFile(themeId, lng, 1, MakeItems(1, sentences, lng));
    }
    return *this;
}

// The picture belongs to the theme and item alone, so one file serves every language.
TreeBuilder& TreeBuilder::WordPicture(std::uint32_t themeId, std::uint32_t itemId) {
    m_ok = datatree::WritePlainFile(treepaths::WordPicturePath(themeId, itemId),
                                    datatree::SmallBitmap(4, 4, 0x0000FF)) &&
           m_ok;
    return *this;
}

TreeBuilder& TreeBuilder::ItemSound(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind,
                                    std::uint32_t itemId, bool user) {
    // The user flag only selects the path; the generated wave is the same for both.
    m_ok = datatree::WritePlainFile(treepaths::ItemSoundPath(themeId, lngId, user, kind, itemId),
                                    datatree::SmallWave(20)) &&
           m_ok;
    return *this;
}

}  // namespace testsupport
