// Builds content trees for tests under the data root of a TestServices:
// languages, themes in several languages with their item files, grammar
// texts, and the plain pictures and sounds of items.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lib/ContentWriters.h"
#include "support/TempTree.h"

namespace testsupport {

// ThemeDsc.dat in the older versions the reader still takes: version 1 keeps
// a flags byte, version 2 the 32-bit flags but no reserved word.
bool WriteThemeDscV1(const std::string& path, const datatree::ThemeDscRecord& record, std::uint8_t flagByte);
bool WriteThemeDscV2(const std::string& path, const datatree::ThemeDscRecord& record);

class TreeBuilder {
public:
    using Items = std::vector<datatree::ItemRecord>;

    explicit TreeBuilder(TestServices& services) : m_services(services) {}

    // The native language of the configuration and the learned one it names.
    TreeBuilder& Config(std::int32_t nativeId, std::int32_t learnedId);
    // Writes Data/AppText.dat with these texts and loads it into the services.
    TreeBuilder& Texts(const std::map<std::uint32_t, std::string>& texts);

    // A language folder with its descriptor; user-created ids go to UTList.dat
    // (none written when the list is empty and writeUTList is false).
    TreeBuilder& Language(std::int32_t id, const std::vector<std::uint32_t>& builtIn,
                          const std::vector<std::uint32_t>& user = {}, bool writeUTList = false);

    // One language's ThemeDsc.dat of a theme, in version 1, 2 or 3.
    TreeBuilder& ThemeDsc(std::uint32_t themeId, std::int32_t lngId, std::uint32_t words,
                          std::uint32_t sentences, std::uint32_t flags = 0x6, const std::string& name = "",
                          std::uint32_t version = 3, std::uint32_t reserved = 0);
    // One language's item file of a kind (0 words, 1 sentences).
    TreeBuilder& ItemFile(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind, const Items& items);
    TreeBuilder& Grammar(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId,
                         const std::string& text);

    // A theme in every given language: descriptors named "<name> <lng>" and
    // item files with ids 1..n and texts "<w|s><id>-<lng>".
    TreeBuilder& Theme(std::uint32_t themeId, const std::vector<std::int32_t>& lngs, std::uint32_t words,
                       std::uint32_t sentences, std::uint32_t flags = 0x6, const std::string& name = "Theme");

    // Plain media of an item: its picture and its sound (own recording with user).
    TreeBuilder& WordPicture(std::uint32_t themeId, std::uint32_t itemId);
    TreeBuilder& ItemSound(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind, std::uint32_t itemId,
                           bool user);

    // The texts of the generated items.
    static std::string ItemText(std::int32_t kind, std::uint32_t id, std::int32_t lngId);
    static Items MakeItems(std::int32_t kind, std::uint32_t count, std::int32_t lngId);

    bool Ok() const { return m_ok; }

private:
    TestServices& m_services;
    bool m_ok = true;
};

}  // namespace testsupport
