// The users: each with a name, four settings records and his best results,
// stored one user to a file, Users/NN.dat under the data root, NN being the
// user's place in the list. All users are read at start-up and rewritten,
// renumbered in list order, at exit.
//
// A save replaces the loaded users' files as one: each user is written to a
// staged file beside the old ones, then a list of the staged files and of the
// old files they replace is written (Users/.save), which is the switch; then
// the staged files take their names, the old files go and the list goes last.
// A load or save that finds a list finishes what it names, and one that finds
// staged files without a list removes them, so after a kill at any point the
// next start has either the old users or the new ones. Files of the folder
// that this run did not load (damaged, of another text set, beyond the
// hundredth user...) are never replaced or removed: the users are written
// under the free names beside them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "content/EduSettings.h"
#include "content/UserRes.h"
#include "platform/os/FileSystem.h"

class CFile;

class CUserDsc {
public:
    // Users/NN.dat: version, text set, name, the four records, the results.
    static constexpr std::uint32_t kFileVersion = 1;
    // The largest user file read: a name and a result for every key there can
    // be (language, theme, kind and variant) fit many times over.
    static constexpr std::uint32_t kMaxFileSize = 16u << 20;

    CUserDsc();
    CUserDsc(const CUserDsc&) = delete;
    CUserDsc& operator=(const CUserDsc&) = delete;

    // Name "", the four records to their defaults, no results.
    void Reset();
    // Reads a user file: 1, or 0 with the user reset. The stamp of the file
    // read goes to *stamp.
    int Load(const char* path, lexorin::os::FileStamp* stamp = nullptr);
    // Writes the user file anew: 1 when every byte is on disk, else 0 (an
    // old file of that name is then unchanged).
    int Save(const char* path) const;
    // The reader and writer over an opened data file; the text set is that of
    // the installation (its native language).
    int Read(CFile& file, std::uint32_t textSetId);
    int Write(CFile& file, std::uint32_t textSetId) const;

    // The record for a session: sentences (0x2) add 2, the type variant (0x80)
    // adds 1. Callers change the record in place.
    CEduSettings& GetSettings(std::uint32_t sessionFlags);
    const CEduSettings& GetRecord(int index) const { return m_settings[index & 3]; }
    CEduSettings& GetRecord(int index) { return m_settings[index & 3]; }

    const char* GetName() const { return m_name.GetText() ? m_name.GetText() : ""; }
    int SetName(const char* name) { return m_name.Set(name ? name : ""); }

    CUserResDscList& GetResults() { return m_results; }
    const CUserResDscList& GetResults() const { return m_results; }

private:
    CEduSettings m_settings[CEduSettings::kRecordCount];
    CText m_name;
    CUserResDscList m_results;
};

class CUserDscMng {
public:
    static constexpr std::uint32_t kMaxUsers = 100;

    CUserDscMng();
    CUserDscMng(const CUserDscMng&) = delete;
    CUserDscMng& operator=(const CUserDscMng&) = delete;

    // Reads every user file of the Users folder (none when there is no
    // folder), at most a hundred; files that fail are skipped. An interrupted
    // save is finished first. Always 1.
    int Load();
    // Writes the users, renumbered in list order, in place of the files this
    // run loaded or saved: 1, or 0 when they could not all be written; the
    // files are then left as they were.
    int Save();

    // Appends a reset user: his index, or -1 when none can be made.
    std::int32_t Add();
    // Deletes the user with his results; the same user stays current when
    // one before him goes. Indexes not below the count are ignored.
    void Delete(std::int32_t index);
    CUserDsc* GetUser(std::int32_t index);
    const CUserDsc* GetUser(std::int32_t index) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_users.size()); }
    std::int32_t GetCurrent() const { return m_current; }
    // Ignored for indexes not below the count, -1 among them.
    void SetCurrent(std::int32_t index);
    // Index of the first user of that name (byte equality), or -1.
    std::int32_t FindByName(const char* name) const;
    void Clear();

    // Removes one theme's results (of every kind and variant) from every user.
    void RemoveThemeResults(std::int32_t lang, std::uint32_t theme);

    CUserResList& GetResList() { return m_ranking; }

private:
    std::vector<std::unique_ptr<CUserDsc>> m_users;
    std::int32_t m_current = -1;
    CUserResList m_ranking;
    // The files of the Users folder this run loaded or wrote, by name, as they
    // were then: the only ones a save replaces or removes.
    std::map<std::string, lexorin::os::FileStamp> m_files;
};
